// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/age/AgeArmour.h"

#include "sealing/Base64.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeFormat.h"

#include <algorithm>
#include <cstdint>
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

// The bytes of a full line of armour.
constexpr std::size_t kLineBytes = kArmourLineChars / 4 * 3;

// The last group of the base64 of the last 1 or 2 bytes, padding included.
std::string EncodeLastGroup(std::string_view bytes)
{
    char line[8];
    const char* end = Base64EncodeLastLine(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size(), line);
    return std::string(line, static_cast<std::size_t>(end - line - 2));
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

// The lines are checked here, their characters by the old format's decoder, which runs on the
// processor's fastest path. That decoder forgives white space inside a line; none is left
// unnoticed, since every character forgiven is one the decoded length lacks.
std::string DecodeAgeArmour(std::string_view text)
{
    std::size_t at = SkipWhiteSpace(text, 0);
    if (NextLine(text, at) != kArmourBegin)
        Malformed();
    const std::size_t bodyStart = at;
    std::size_t bodyEnd = at;
    std::size_t chars = 0;
    std::string_view lastLine;
    for (;;) {
        const std::size_t lineStart = at;
        const std::optional<std::string_view> line = NextLine(text, at);
        // The END line may end the text without a line break.
        if (!line) {
            if (text.substr(lineStart) != kArmourEnd)
                Malformed();
            bodyEnd = lineStart;
            break;
        }
        if (*line == kArmourEnd) {
            if (SkipWhiteSpace(text, at) != text.size())
                Malformed();
            bodyEnd = lineStart;
            break;
        }
        // Only the last line may be short, and no line may be empty.
        if (lastLine.size() % kArmourLineChars != 0 || line->empty() ||
            line->size() > kArmourLineChars)
            Malformed();
        lastLine = *line;
        chars += line->size();
    }
    if (chars % 4 != 0)
        Malformed();
    const std::size_t padding = lastLine.ends_with("==") ? 2 : lastLine.ends_with("=") ? 1 : 0;
    const std::string_view body = text.substr(bodyStart, bodyEnd - bodyStart);
    std::string file(Base64DecodedBound(body.size()), '\0');
    const std::optional<std::size_t> decoded =
        Base64DecodeTo(body, reinterpret_cast<std::uint8_t*>(file.data()));
    if (!decoded || *decoded != chars / 4 * 3 - padding)
        Malformed();
    file.resize(*decoded);
    // Canonical: the bits after the last whole byte are zero, as in the text encoding it again.
    if (padding != 0 && EncodeLastGroup(std::string_view(file).substr(
                            file.size() - (3 - padding))) != lastLine.substr(lastLine.size() - 4))
        Malformed();
    return file;
}

std::string EncodeAgeArmour(std::string_view file, std::string_view lineBreak)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.data());
    const std::size_t fullLines = file.size() / kLineBytes;
    const std::size_t rest = file.size() % kLineBytes;
    const std::size_t bodyChars =
        fullLines * (kArmourLineChars + 2) + (rest == 0 ? 0 : (rest + 2) / 3 * 4 + 2);
    std::string armour(kArmourBegin.size() + kArmourEnd.size() + 2 * lineBreak.size() + bodyChars,
                       '\0');
    char* out = std::copy(kArmourBegin.begin(), kArmourBegin.end(), armour.data());
    out = std::copy(lineBreak.begin(), lineBreak.end(), out);
    // The old format's encoder writes exactly age's lines, each ended by CR LF.
    char* const body = out;
    out = Base64EncodeLines(data, fullLines, out);
    out = Base64EncodeLastLine(data + fullLines * kLineBytes, rest, out);
    if (lineBreak == "\n")
        out = std::remove(body, out, '\r');
    out = std::copy(kArmourEnd.begin(), kArmourEnd.end(), out);
    out = std::copy(lineBreak.begin(), lineBreak.end(), out);
    armour.resize(static_cast<std::size_t>(out - armour.data()));
    return armour;
}

} // namespace selvanor::age
