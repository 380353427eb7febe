// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/TextFileDecoding.h"

#include "platform/Errors.h"
#include "platform/text/AsciiRun.h"
#include "platform/text/Win1252.h"
#include "platform/text/Win1252Utf16.h"

namespace selvanor {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

std::string_view UpToNul(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

// Valid UTF-8 with at least one byte of 0x80 and up: ASCII alone reads the same either way.
bool IsUtf8BeyondAscii(std::string_view text)
{
    std::size_t i = AsciiRun(text, '\0');
    if (i == text.size())
        return false;
    while (i < text.size()) {
        char32_t codePoint = 0;
        if (!DecodeUtf8(text, i, codePoint))
            return false;
        i += AsciiRun(text.substr(i), '\0');
    }
    return true;
}

[[noreturn]] void ThrowMalformed(const char* encoding, std::size_t position)
{
    throw EError(std::string("El texto no es ") + encoding + " válido en la posición " +
                 std::to_string(position));
}

bool IsSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// The units after the mark in host order, up to the first NUL unit; a lone surrogate or an odd
// byte at the end is malformed.
std::u16string Utf16Units(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        const auto unit =
            static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
        if (unit == 0)
            return units;
        units.push_back(unit);
    }
    std::size_t position = 1;
    for (std::size_t k = 0; k < units.size(); ++k, ++position) {
        if (!IsSurrogate(units[k]))
            continue;
        const bool pair = units[k] <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
                          units[k + 1] <= 0xDFFF;
        if (!pair)
            ThrowMalformed("UTF-16", position);
        ++k;
    }
    if (i < bytes.size())
        ThrowMalformed("UTF-16", position);
    return units;
}

} // namespace

TTextFileForm TextFileForm(std::string_view fileBytes)
{
    if (fileBytes.starts_with(kUtf8Mark))
        return {TTextFileEncoding::Utf8, kUtf8Mark.size()};
    if (fileBytes.starts_with(kUtf16LittleEndianMark))
        return {TTextFileEncoding::Utf16LittleEndian, kUtf16LittleEndianMark.size()};
    if (fileBytes.starts_with(kUtf16BigEndianMark))
        return {TTextFileEncoding::Utf16BigEndian, kUtf16BigEndianMark.size()};
    if (IsUtf8BeyondAscii(UpToNul(fileBytes)))
        return {TTextFileEncoding::Utf8, 0};
    return {TTextFileEncoding::Win1252, 0};
}

std::string_view TextFileToWin1252(std::string_view fileBytes, std::string& storage)
{
    const TTextFileForm form = TextFileForm(fileBytes);
    const std::string_view content = fileBytes.substr(form.markSize);
    switch (form.encoding) {
    case TTextFileEncoding::Win1252:
        return UpToNul(content);
    case TTextFileEncoding::Utf8:
        storage = Utf8ToWin1252(UpToNul(content));
        return storage;
    case TTextFileEncoding::Utf16LittleEndian:
    case TTextFileEncoding::Utf16BigEndian:
        storage =
            Utf16ToWin1252(Utf16Units(content, form.encoding == TTextFileEncoding::Utf16BigEndian),
                           TLineBreaks::Keep);
        return storage;
    }
    return {};
}

} // namespace selvanor
