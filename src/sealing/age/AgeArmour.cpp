// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/age/AgeArmour.h"

#include "sealing/age/AgeBase64.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeFormat.h"

#include <optional>

namespace selvanor::age {

namespace {

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t SkipWhiteSpace(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsWhiteSpace(text[at]))
        ++at;
    return at;
}

[[noreturn]] void Malformed()
{
    throw EAgeError(TAgeFault::ArmourMalformed);
}

// The line that starts at at, without its LF or CR LF; at moves past the line break. Nothing when
// the text ends before a line break.
std::optional<std::string_view> NextLine(std::string_view text, std::size_t& at)
{
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    at = end + 1;
    return line;
}

} // namespace

bool LooksLikeAgeArmour(std::string_view text)
{
    return text.substr(SkipWhiteSpace(text, 0)).starts_with(kArmourBegin);
}

std::string DecodeAgeArmour(std::string_view text)
{
    std::size_t at = SkipWhiteSpace(text, 0);
    if (NextLine(text, at) != kArmourBegin)
        Malformed();
    std::string base64;
    bool sawShortLine = false;
    for (;;) {
        const std::size_t lineStart = at;
        const std::optional<std::string_view> line = NextLine(text, at);
        // The END line may end the text without a line break.
        if (!line) {
            if (text.substr(lineStart) != kArmourEnd)
                Malformed();
            break;
        }
        if (*line == kArmourEnd) {
            if (SkipWhiteSpace(text, at) != text.size())
                Malformed();
            break;
        }
        // Only the last line may be short, and no line may be empty.
        if (sawShortLine || line->empty() || line->size() > kArmourLineChars)
            Malformed();
        sawShortLine = line->size() < kArmourLineChars;
        base64 += *line;
    }
    std::optional<std::string> file = DecodeBase64(base64, TPadding::With);
    if (!file)
        Malformed();
    return std::move(*file);
}

std::string EncodeAgeArmour(std::string_view file, std::string_view lineBreak)
{
    const std::string base64 = EncodeBase64(file, TPadding::With);
    const std::size_t lines = (base64.size() + kArmourLineChars - 1) / kArmourLineChars;
    std::string armour;
    armour.reserve(kArmourBegin.size() + kArmourEnd.size() + base64.size() +
                   (lines + 2) * lineBreak.size());
    armour.append(kArmourBegin).append(lineBreak);
    for (std::size_t from = 0; from < base64.size(); from += kArmourLineChars)
        armour.append(base64, from, kArmourLineChars).append(lineBreak);
    armour.append(kArmourEnd).append(lineBreak);
    return armour;
}

} // namespace selvanor::age
