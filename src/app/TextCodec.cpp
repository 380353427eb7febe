#include "TextCodec.h"

#include "platform/Errors.h"
#include "platform/Win1252.h"

using namespace selvanor;

namespace {

// Converts text; with lineBreaks, every LF not preceded by CR gets one, and the block and line
// separators a text document uses inside stand for LF.
std::string ToAnsi(const QString& text, bool lineBreaks)
{
    const QChar* chars = text.constData();
    const qsizetype n = text.size();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(n) + static_cast<std::size_t>(lineBreaks ? n / 16 : 0));
    std::size_t position = 0;
    char16_t previous = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t unit = chars[i].unicode();
        ++position;
        if (lineBreaks && (unit == 0x2029 || unit == 0x2028))
            unit = u'\n';
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            if (lineBreaks && unit == u'\n' && previous != u'\r')
                bytes += '\r';
            bytes += static_cast<char>(unit);
            previous = unit;
            continue;
        }
        char32_t codePoint = unit;
        if (chars[i].isHighSurrogate() && i + 1 < n && chars[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(chars[i], chars[i + 1]);
            ++i;
        }
        std::uint8_t byte = 0;
        if (!UnicodeToWin1252(codePoint, byte))
            throw EError(UnmappableCharacterMessage(codePoint, position));
        bytes += static_cast<char>(byte);
        previous = unit;
    }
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
