// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows-1252 layer on any bytes:
//   - read as Windows-1252, the bytes become UTF-8 and come back unchanged;
//   - read as UTF-8, they convert to Windows-1252 and back to the very same UTF-8, or raise
//     EError with one of its two messages; TryUtf8ToWin1252 converts and refuses alike;
//   - the window's conversions (Win1252Utf16) agree with these scalar ones, on the bytes read as
//     UTF-16 units and as Windows-1252.
#include "FuzzCheck.h"
#include "platform/Errors.h"
#include "platform/text/Win1252.h"
#include "platform/text/Win1252Utf16.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

using namespace selvanor;
using namespace selvanor::fuzz;

namespace {

// What Utf16ToWin1252 must give, worked out one character at a time with the scalar code page
// routines: the bytes, or the message of the first character they cannot hold.
struct TExpected
{
    std::string bytes;
    std::string error;
};

TExpected ScalarUtf16ToWin1252(std::u16string_view units, TLineBreaks lineBreaks)
{
    TExpected expected;
    std::size_t position = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        ++position;
        const char16_t unit = units[i];
        if (lineBreaks == TLineBreaks::CrLf &&
            (unit == u'\n' || unit == 0x2028 || unit == 0x2029)) {
            if (i == 0 || units[i - 1] != u'\r')
                expected.bytes += '\r';
            expected.bytes += '\n';
            continue;
        }
        char32_t codePoint = unit;
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000)
            codePoint = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[++i] - 0xDC00);
        std::uint8_t byte = 0;
        if (!UnicodeToWin1252(codePoint, byte))
            return {{}, UnmappableCharacterMessage(codePoint, position)};
        expected.bytes += static_cast<char>(byte);
    }
    return expected;
}

TExpected Converted(std::u16string_view units, TLineBreaks lineBreaks)
{
    try {
        return {Utf16ToWin1252(units, lineBreaks), {}};
    } catch (const EError& e) {
        return {{}, e.what()};
    }
}

// The window's conversions, held against the scalar ones: the input read as UTF-16 units, and
// as Windows-1252 bytes.
void CheckUtf16Conversions(std::string_view bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    for (const TLineBreaks lineBreaks : {TLineBreaks::Keep, TLineBreaks::CrLf}) {
        const TExpected expected = ScalarUtf16ToWin1252(units, lineBreaks);
        const TExpected got = Converted(units, lineBreaks);
        FuzzCheck(got.bytes == expected.bytes && got.error == expected.error,
                  "UTF-16 to Windows-1252 agrees with the scalar conversion");
    }
    // Without lone surrogates the text has a UTF-8 form, which Utf8ToWin1252 converts alike.
    std::string utf8;
    bool encodable = true;
    for (std::size_t i = 0; i < units.size() && encodable; ++i) {
        char32_t codePoint = units[i];
        if (units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < units.size() &&
            units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (units[++i] - 0xDC00);
        encodable = codePoint < 0xD800 || codePoint >= 0xE000;
        AppendUtf8(utf8, codePoint);
    }
    if (encodable) {
        TExpected fromUtf8;
        try {
            fromUtf8.bytes = Utf8ToWin1252(utf8);
        } catch (const EError& e) {
            fromUtf8.error = e.what();
        }
        const TExpected got = Converted(units, TLineBreaks::Keep);
        FuzzCheck(got.bytes == fromUtf8.bytes && got.error == fromUtf8.error,
                  "UTF-16 and UTF-8 convert to the same Windows-1252");
    }

    // Bytes to UTF-16: each byte as Win1252ToUnicode reads it, up to the first NUL; a CR LF
    // pair is one LF in a text area.
    const std::string_view shown = bytes.substr(0, bytes.find('\0'));
    std::u16string decoded(bytes.size(), u'\0');
    decoded.resize(Win1252ToUtf16(bytes, TLineBreaks::Keep, decoded.data()));
    std::u16string expected;
    for (const char byte : shown)
        expected += static_cast<char16_t>(Win1252ToUnicode(static_cast<std::uint8_t>(byte)));
    FuzzCheck(decoded == expected, "Windows-1252 to UTF-16 reads byte by byte");
    FuzzCheck(Utf16ToWin1252(decoded, TLineBreaks::Keep) == shown,
              "Windows-1252 to UTF-16 and back is the identity");
    std::u16string area(bytes.size(), u'\0');
    area.resize(Win1252ToUtf16(bytes, TLineBreaks::CrLf, area.data()));
    for (std::size_t at = expected.find(u"\r\n"); at != std::u16string::npos;
         at = expected.find(u"\r\n", at))
        expected.erase(at, 1);
    FuzzCheck(area == expected, "a text area's CR LF becomes LF");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = Win1252ToUtf8(bytes);
    FuzzCheck(Utf8ToWin1252(utf8) == bytes, "Windows-1252 to UTF-8 and back is the identity");

    // The secret form agrees with the plain one and leaves nothing in out when it fails.
    TSecretBytes secret;
    Append(secret, "lo que había antes");
    const bool secretConverts = TryUtf8ToWin1252(bytes, secret);
    try {
        const std::string converted = Utf8ToWin1252(bytes);
        FuzzCheck(Win1252ToUtf8(converted) == bytes, "converted UTF-8 comes back unchanged");
        FuzzCheck(secretConverts && AsView(secret) == converted, "the secret form converts alike");
    } catch (const EError& e) {
        const std::string_view message = e.what();
        FuzzCheck(message.rfind("El texto no es UTF-8 válido en la posición ", 0) == 0 ||
                      message.rfind("El carácter «", 0) == 0,
                  "only the malformed and the unmappable errors");
        FuzzCheck(!secretConverts && secret.empty(), "the secret form refuses alike");
    }
    CheckUtf16Conversions(bytes);
    return 0;
}
