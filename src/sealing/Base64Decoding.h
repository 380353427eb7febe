// SPDX-License-Identifier: GPL-3.0-or-later
// The one set of decoding rules that every base64 path follows (see Base64.h for what is accepted).
//
// A single pass over the text. Wherever a group starts with no padding seen, line breaks are
// skipped and alphabet characters go through a window (a SIMD kernel, several groups at once) or
// through tables two groups or one at a time; anything else goes through the rules one character
// at a time. The fast steps only ever take line breaks and alphabet characters at a group
// boundary, where the character rules would do exactly the same, so every path accepts and
// rejects the same texts.
#pragma once

#include "platform/system/Compiler.h"
#include "sealing/Base64Tables.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace selvanor::base64 {

// The most bytes a text of chars characters decodes to.
constexpr std::size_t DecodedBound(std::size_t chars)
{
    return (chars / 4 + 1) * 3;
}

// A window that takes no characters: the portable path.
struct TNoWindow
{
    static constexpr std::size_t kChars = 0;
    static bool Decode(const char*, std::uint8_t*) { return false; }
};

// The 24 bits of the four characters at p, or kNotInGroup set when one is not in the alphabet.
inline std::uint32_t GroupAt(const char* p)
{
    auto at = [p](int i) { return static_cast<unsigned char>(p[i]); };
    return kShifted[0][at(0)] | kShifted[1][at(1)] | kShifted[2][at(2)] | kShifted[3][at(3)];
}

// The six bytes of two groups, in one store of eight bytes (the last two are scratch).
inline void PutTwoGroups(std::uint32_t first, std::uint32_t second, std::uint8_t* out)
{
    const std::uint64_t bits = std::uint64_t{first} << 40 | std::uint64_t{second} << 16;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t inMemoryOrder = ByteSwap64(bits);
        std::memcpy(out, &inMemoryOrder, 8);
    } else {
        std::memcpy(out, &bits, 8);
    }
}

// Decodes text into out (room for DecodedBound(text.size()) bytes) and returns the byte count, or
// nothing when the text is rejected. TWindow::Decode(in, out) looks at kChars characters and, when
// all of them are in the alphabet, writes their kChars / 4 * 3 bytes and returns true; otherwise
// it writes nothing and returns false.
template <typename TWindow>
SELVANOR_ALWAYS_INLINE std::optional<std::size_t> DecodeWith(std::string_view text,
                                                             std::uint8_t* out)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint8_t* o = out;
    std::uint32_t quad = 0; // the sextets of the group being read
    int filled = 0;         // sextets in the group
    int pads = 0;           // "=" seen so far
    auto at = [](const char* c) { return static_cast<unsigned char>(*c); };

    while (p != end) {
        if (filled == 0 && pads == 0) {
            for (;;) {
                // Line breaks between groups, where armour has them, are skipped right here.
                if (p != end && (*p == '\r' || *p == '\n')) {
                    ++p;
                    continue;
                }
                if constexpr (TWindow::kChars > 0) {
                    if (static_cast<std::size_t>(end - p) >= TWindow::kChars &&
                        TWindow::Decode(p, o)) {
                        p += TWindow::kChars;
                        o += TWindow::kChars / 4 * 3;
                        continue;
                    }
                }
                if (end - p >= 8) {
                    const std::uint32_t first = GroupAt(p);
                    const std::uint32_t second = GroupAt(p + 4);
                    if (!((first | second) & kNotInGroup)) {
                        PutTwoGroups(first, second, o);
                        p += 8;
                        o += 6;
                        continue;
                    }
                }
                if (end - p >= 4) {
                    const std::uint32_t group = GroupAt(p);
                    if (!(group & kNotInGroup)) {
                        o[0] = static_cast<std::uint8_t>(group >> 16);
                        o[1] = static_cast<std::uint8_t>(group >> 8);
                        o[2] = static_cast<std::uint8_t>(group);
                        p += 4;
                        o += 3;
                        continue;
                    }
                }
                break;
            }
            if (p == end)
                break;
        }
        const std::uint8_t v = kDecodeTable[at(p++)];
        if (v == kSpace) {
            while (p != end && kDecodeTable[at(p)] == kSpace)
                ++p;
            continue;
        }
        if (v == kInvalid)
            return std::nullopt;
        if (v == kPad) {
            // "=" may only stand in the third and fourth place of the last group.
            if (filled + pads < 2 || filled + pads > 3)
                return std::nullopt;
            ++pads;
            continue;
        }
        if (pads > 0) // data after the padding
            return std::nullopt;
        quad = (quad << 6) | v;
        if (++filled == 4) {
            o[0] = static_cast<std::uint8_t>(quad >> 16);
            o[1] = static_cast<std::uint8_t>(quad >> 8);
            o[2] = static_cast<std::uint8_t>(quad);
            o += 3;
            quad = 0;
            filled = 0;
        }
    }
    if (pads == 0) {
        if (filled != 0)
            return std::nullopt;
    } else if (filled + pads != 4) {
        return std::nullopt;
    } else if (filled == 2) {
        *o++ = static_cast<std::uint8_t>(quad >> 4);
    } else {
        *o++ = static_cast<std::uint8_t>(quad >> 10);
        *o++ = static_cast<std::uint8_t>(quad >> 2);
    }
    return static_cast<std::size_t>(o - out);
}

} // namespace selvanor::base64
