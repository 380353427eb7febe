// SPDX-License-Identifier: GPL-3.0-or-later
// The armour decoder on any text: it accepts exactly what Base64.h says it accepts, writes an
// accepted text's bytes in one write-all and a rejected text's not at all, and what it accepts
// re-encodes to the same characters and decodes again to the same bytes; Base64TextEnd finds
// the first byte it can take nowhere.
#include "FuzzCheck.h"
#include "RecordingStream.h"
#include "reference/Base64Stream.h"
#include "reference/MemoryStream.h"
#include "sealing/Base64.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvanor::fuzz {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsArmourSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct TReferenceDecoding
{
    std::string bytes;
    // The last group's unused low bits were not zero ("AB==" rather than "AA=="): the bytes are
    // well defined, but only the zero form comes back from the encoder.
    bool nonZeroTail = false;
};

// The decoder's rules read straight from Base64.h, one step at a time: drop white space, check
// the alphabet and where "=" stands, then decode whole groups. Slow and plain on purpose.
std::optional<TReferenceDecoding> ReferenceDecode(std::string_view text)
{
    std::string chars;
    for (const char c : text) {
        if (IsArmourSpace(c))
            continue;
        if (c != '=' && kAlphabet.find(c) == std::string_view::npos)
            return std::nullopt;
        chars += c;
    }
    if (chars.size() % 4 != 0)
        return std::nullopt;
    const std::size_t firstPad = chars.find('=');
    std::size_t pads = 0;
    if (firstPad != std::string::npos) {
        pads = chars.size() - firstPad;
        if (pads > 2 || chars.find_first_not_of('=', firstPad) != std::string::npos)
            return std::nullopt;
    }
    TReferenceDecoding out;
    for (std::size_t g = 0; g < chars.size(); g += 4) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = chars[g + k];
            group = group << 6 | (c == '=' ? 0 : static_cast<std::uint32_t>(kAlphabet.find(c)));
        }
        const bool last = g + 4 == chars.size();
        const std::size_t bytes = last ? 3 - pads : 3;
        for (std::size_t k = 0; k < bytes; ++k)
            out.bytes += static_cast<char>(group >> (16 - 8 * k));
        if (last && pads > 0)
            out.nonZeroTail = (group & ((1u << (8 * pads)) - 1)) != 0;
    }
    return out;
}

std::string WithoutSpace(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (!IsArmourSpace(c))
            out += c;
    return out;
}

// Lines of 64 characters, the last of 4 to 64, each ended by CR LF.
bool HasArmourShape(const std::string& armour)
{
    std::size_t start = 0;
    while (start < armour.size()) {
        const std::size_t end = armour.find("\r\n", start);
        if (end == std::string::npos)
            return false;
        const std::size_t length = end - start;
        const bool lastLine = end + 2 == armour.size();
        if (lastLine ? (length == 0 || length > 64 || length % 4 != 0) : length != 64)
            return false;
        start = end + 2;
    }
    return true;
}

std::string Decoded(const std::string& armour)
{
    TMemoryStream sink;
    Base64Decode(armour, sink);
    return std::string(reinterpret_cast<const char*>(sink.Memory()),
                       static_cast<std::size_t>(sink.Size()));
}

} // namespace
} // namespace selvanor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace selvanor;
    using namespace selvanor::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::size_t stranger = 0;
    while (stranger < size && (IsArmourSpace(text[stranger]) || text[stranger] == '=' ||
                               kAlphabet.find(text[stranger]) != std::string_view::npos))
        ++stranger;
    FuzzCheck(Base64TextEnd(text) == stranger,
              "a reader stops at the first byte neither base64, \"=\" nor white space");

    TRecordingStream sink;
    Base64Decode(text, sink);
    const auto reference = ReferenceDecode(text);

    std::vector<std::uint8_t> out(Base64DecodedBound(size));
    FuzzCheck(Base64Rejection(text).has_value() != Base64DecodeTo(text, out.data()).has_value(),
              "a reason is given exactly for a rejected text");

    if (!reference) {
        FuzzCheck(sink.writes.empty(), "a rejected text wrote nothing");
        return 0;
    }
    if (sink.writes.empty()) {
        // Accepted with no bytes, or rejected where the rules allow only one reading: a tail with
        // non-zero unused bits, which Base64.h leaves open.
        FuzzCheck(reference->bytes.empty() || reference->nonZeroTail,
                  "an accepted text with data wrote its bytes");
        return 0;
    }
    FuzzCheck(sink.writes.size() == 1, "the bytes went out in one write-all");
    const std::string& bytes = sink.writes.front();
    FuzzCheck(bytes == reference->bytes, "the bytes are those of the documented rules");

    const std::string armour = Base64Encode(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    FuzzCheck(HasArmourShape(armour), "the encoder writes lines of 64 ended by CR LF");
    FuzzCheck(Decoded(armour) == bytes, "re-encoded bytes decode to the same bytes");
    if (!reference->nonZeroTail)
        FuzzCheck(WithoutSpace(armour) == WithoutSpace(text),
                  "re-encoding gives back the same characters");
    return 0;
}
