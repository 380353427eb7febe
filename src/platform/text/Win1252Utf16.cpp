// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Win1252Utf16.h"

#include "platform/Errors.h"
#include "platform/text/AreaLineBreak.h"
#include "platform/text/Win1252.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace selvanor {
namespace {

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The number of leading units, in steps of 16, that are ASCII other than LF, written out as
// bytes as they are checked: the bulk of any text goes through here.
std::size_t CopyPlainAscii(const char16_t* units, std::size_t n, char* out)
{
    std::size_t done = 0;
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
std::size_t CharacterPosition(std::u16string_view units, std::size_t index)
{
    std::size_t position = 1;
    for (std::size_t i = 0; i < index; ++i) {
        if (!(IsHighSurrogate(units[i]) && IsLowSurrogate(units[i + 1])))
            ++position;
    }
    return position;
}

} // namespace

std::string Utf16ToWin1252(std::u16string_view units, TLineBreaks lineBreaks)
{
    const bool crLf = lineBreaks == TLineBreaks::CrLf;
    const std::size_t n = units.size();
    // Room for the text and a CR in every 32 characters; a text of shorter lines grows once more.
    std::string bytes(n + (crLf ? n / 32 + 16 : 0), '\0');
    std::size_t used = 0;
    for (std::size_t i = 0; i < n;) {
        // At most 4096 units at a time, so that the room made here always suffices.
        const std::size_t chunk = std::min<std::size_t>(n - i, 4096);
        if (bytes.size() - used < 2 + chunk)
            bytes.resize(bytes.size() + (n - i) / 8 + 4096);
        const std::size_t plain = CopyPlainAscii(units.data() + i, chunk, bytes.data() + used);
        used += plain;
        i += plain;
        if (plain == chunk)
            continue;
        const char16_t unit = units[i];
        if (crLf && IsAreaLineBreak(unit)) {
            const char32_t previous = i == 0 ? 0 : units[i - 1];
            used = static_cast<std::size_t>(PutAreaLineBreak(previous, bytes.data() + used) -
                                            bytes.data());
            ++i;
            continue;
        }
        char32_t codePoint = unit;
        if (IsHighSurrogate(unit) && i + 1 < n && IsLowSurrogate(units[i + 1]))
            codePoint = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
        std::uint8_t byte = 0;
        if (!UnicodeToWin1252(codePoint, byte))
            throw EError(UnmappableCharacterMessage(codePoint, CharacterPosition(units, i)));
        bytes[used++] = static_cast<char>(byte);
        i += codePoint > 0xFFFF ? 2 : 1;
    }
    bytes.resize(used);
    return bytes;
}

std::size_t Win1252ToUtf16(std::string_view bytes, TLineBreaks lineBreaks, char16_t* out)
{
    const bool crLf = lineBreaks == TLineBreaks::CrLf;
    const std::size_t n = bytes.size();
    std::size_t used = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte == 0)
            break;
        if (crLf && byte == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            continue; // the LF that follows stands for the pair
        out[used++] = static_cast<char16_t>(Win1252ToUnicode(byte));
    }
    return used;
}

} // namespace selvanor
