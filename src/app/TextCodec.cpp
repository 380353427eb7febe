#include "TextCodec.h"

#include "platform/Errors.h"
#include "platform/Win1252.h"

using namespace selvanor;

namespace {

bool IsLineBreak(char16_t unit)
{
    return unit == u'\n' || unit == 0x2029 || unit == 0x2028;
}

// Converts text; with lineBreaks, every LF not preceded by CR gets one, and the block and line
// separators a text document uses inside stand for LF.
std::string ToAnsi(const QString& text, bool lineBreaks)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    // Exact size first, so that the text is written once into its final place.
    std::size_t size = static_cast<std::size_t>(n);
    if (lineBreaks) {
        for (qsizetype i = 0; i < n; ++i)
            size += IsLineBreak(units[i]) && (i == 0 || units[i - 1] != u'\r');
    }
    std::string bytes(size, '\0');
    char* out = bytes.data();
    std::size_t position = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t unit = units[i];
        ++position;
        if (unit < 0x80 && unit != u'\n') {
            *out++ = static_cast<char>(unit);
            continue;
        }
        if (lineBreaks && IsLineBreak(unit)) {
            if (i == 0 || units[i - 1] != u'\r')
                *out++ = '\r';
            *out++ = '\n';
            continue;
        }
        char32_t codePoint = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            codePoint = QChar::surrogateToUcs4(unit, units[i + 1]);
            ++i;
        }
        std::uint8_t byte = 0;
        if (!UnicodeToWin1252(codePoint, byte))
            throw EError(UnmappableCharacterMessage(codePoint, position));
        *out++ = static_cast<char>(byte);
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

QString ToUnicode(const std::string& bytes, bool lineBreaks)
{
    const std::size_t n = bytes.size();
    QString text(static_cast<qsizetype>(n), Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype used = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte == 0)
            break;
        if (lineBreaks && byte == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            continue; // the LF that follows stands for the pair
        out[used++] = QChar(static_cast<char16_t>(Win1252ToUnicode(byte)));
    }
    text.truncate(used);
    return text;
}

} // namespace

std::string WidgetTextToAnsi(const QString& text)
{
    return ToAnsi(text, true);
}

QString AnsiToWidgetText(const std::string& bytes)
{
    return ToUnicode(bytes, true);
}

std::string UnicodeToAnsi(const QString& text)
{
    return ToAnsi(text, false);
}

QString AnsiToUnicode(const std::string& bytes)
{
    return ToUnicode(bytes, false);
}
