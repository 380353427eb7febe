// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodec.h"

#include "platform/Errors.h"
#include "platform/text/Win1252.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace selvanor;

namespace {

bool IsLineBreak(char16_t unit)
{
    return unit == u'\n' || unit == 0x2029 || unit == 0x2028;
}

// The number of leading units, in steps of 16, that are ASCII other than LF, written out as
// bytes as they are checked: the bulk of any text goes through here.
qsizetype CopyPlainAscii(const char16_t* units, qsizetype n, char* out)
{
    qsizetype done = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i highest = _mm_set1_epi16(0x7F);
    for (; done + 16 <= n; done += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + done));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + done + 8));
        // Signed compares: units of 0x8000 and up count as below zero, so both tests are needed.
        const __m128i above =
            _mm_or_si128(_mm_cmpgt_epi16(a, highest), _mm_cmpgt_epi16(b, highest));
        const __m128i negative = _mm_or_si128(_mm_srai_epi16(a, 15), _mm_srai_epi16(b, 15));
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi16(a, lf), _mm_cmpeq_epi16(b, lf));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(above, negative), breaks)) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(a, b));
    }
#endif
    for (; done < n && units[done] < 0x80 && units[done] != u'\n'; ++done)
        out[done] = static_cast<char>(units[done]);
    return done;
}

// The position, counted in characters from 1, of the unit at index; a surrogate pair is one
// character. Only needed for an error message.
std::size_t CharacterPosition(const char16_t* units, qsizetype index)
{
    std::size_t position = 1;
    for (qsizetype i = 0; i < index; ++i) {
        if (!(QChar::isHighSurrogate(units[i]) && QChar::isLowSurrogate(units[i + 1])))
            ++position;
    }
    return position;
}

// Converts text; with lineBreaks, every LF not preceded by CR gets one, and the block and line
// separators a text document uses inside stand for LF.
std::string ToAnsi(const QString& text, bool lineBreaks)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    // Room for the text and a CR in every 32 characters; a text of shorter lines grows once more.
    std::string bytes(static_cast<std::size_t>(n + (lineBreaks ? n / 32 + 16 : 0)), '\0');
    std::size_t used = 0;
    for (qsizetype i = 0; i < n;) {
        if (bytes.size() - used < 2 + static_cast<std::size_t>(std::min<qsizetype>(n - i, 4096)))
            bytes.resize(bytes.size() + static_cast<std::size_t>(n - i) / 8 + 4096);
        // At most 4096 units at a time, so that the room checked above always suffices.
        const qsizetype chunk = std::min<qsizetype>(n - i, 4096);
        const qsizetype plain = CopyPlainAscii(units + i, chunk, bytes.data() + used);
        used += static_cast<std::size_t>(plain);
        i += plain;
        if (plain == chunk)
            continue;
        char16_t unit = units[i];
        if (lineBreaks && IsLineBreak(unit)) {
            if (i == 0 || units[i - 1] != u'\r')
                bytes[used++] = '\r';
            bytes[used++] = '\n';
            ++i;
            continue;
        }
        char32_t codePoint = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < n && QChar::isLowSurrogate(units[i + 1]))
            codePoint = QChar::surrogateToUcs4(unit, units[i + 1]);
        std::uint8_t byte = 0;
        if (!UnicodeToWin1252(codePoint, byte))
            throw EError(UnmappableCharacterMessage(codePoint, CharacterPosition(units, i)));
        bytes[used++] = static_cast<char>(byte);
        i += codePoint > 0xFFFF ? 2 : 1;
    }
    bytes.resize(used);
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
