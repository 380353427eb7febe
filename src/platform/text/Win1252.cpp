// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Win1252.h"

#include "platform/Errors.h"
#include "platform/system/SecureWipe.h"

#include <array>
#include <cstdio>
#include <optional>

namespace selvanor {

namespace {

// Code points of bytes 0x80..0x9F (Unicode's CP1252.TXT, with the five gaps kept as C1 codes).
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

bool DecodeUtf8(std::string_view text, std::size_t& i, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size())
        return false;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(extra); ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return false;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

char32_t Win1252ToUnicode(std::uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

bool UnicodeToWin1252(char32_t codePoint, std::uint8_t& byte)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        byte = static_cast<std::uint8_t>(codePoint);
        return true;
    }
    for (std::size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] == codePoint) {
            byte = static_cast<std::uint8_t>(0x80 + k);
            return true;
        }
    }
    return false;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string UnmappableCharacterMessage(char32_t codePoint, std::size_t position)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
    std::string message = "El carácter «";
    AppendUtf8(message, codePoint);
    message += "» (";
    message += code;
    message += ") en la posición " + std::to_string(position) +
               " no existe en la página de códigos Windows-1252";
    return message;
}

std::string Win1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes)
        AppendUtf8(out, Win1252ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

namespace {

struct TConversionFailure
{
    std::size_t position; // in characters, from 1
    char32_t codePoint;
    bool malformed;
};

// Fills out with the Windows-1252 bytes of utf8; on failure wipes what was converted so far.
template <typename TBytes>
std::optional<TConversionFailure> ConvertUtf8(std::string_view utf8, TBytes& out)
{
    SecureWipe(out.data(), out.capacity());
    out.clear();
    // Never more bytes than the UTF-8 text has, so the buffer is taken once and never moves.
    out.reserve(utf8.size());
    std::size_t position = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        ++position;
        char32_t codePoint = 0;
        std::uint8_t byte = 0;
        const bool malformed = !DecodeUtf8(utf8, i, codePoint);
        if (malformed || !UnicodeToWin1252(codePoint, byte)) {
            SecureWipe(out.data(), out.capacity());
            out.clear();
            return TConversionFailure{position, codePoint, malformed};
        }
        out.push_back(static_cast<char>(byte));
    }
    return std::nullopt;
}

} // namespace

std::string Utf8ToWin1252(std::string_view utf8)
{
    std::string out;
    if (const auto failure = ConvertUtf8(utf8, out)) {
        if (failure->malformed)
            throw EError("El texto no es UTF-8 válido en la posición " +
                         std::to_string(failure->position));
        throw EError(UnmappableCharacterMessage(failure->codePoint, failure->position));
    }
    return out;
}

bool TryUtf8ToWin1252(std::string_view utf8, TSecretBytes& out)
{
    return !ConvertUtf8(utf8, out).has_value();
}

} // namespace selvanor
