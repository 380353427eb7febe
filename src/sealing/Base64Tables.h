// SPDX-License-Identifier: GPL-3.0-or-later
// The tables behind every base64 path: the alphabet (RFC 4648, section 4), the character classes
// the decoder knows, and wider tables that let the portable code work a group at a time.
#pragma once

#include "sealing/SealedFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace selvanor::base64 {

inline constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr std::size_t kLineChars = kArmourLineChars;
inline constexpr std::size_t kLineBytes = kArmourLineBytes;
inline constexpr std::size_t kLineWithBreak = kArmourLineWithBreak;

// Classes of characters other than the 64 of the alphabet.
enum : std::uint8_t
{
    kInvalid = 0xFF,
    kSpace = 0xFE, // space, tab, CR, LF: skipped wherever they stand
    kPad = 0xFD
};

// Each character's sextet value, or its class.
inline constexpr std::array<std::uint8_t, 256> kDecodeTable = [] {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table)
        entry = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    table[' '] = table['\t'] = table['\r'] = table['\n'] = kSpace;
    table['='] = kPad;
    return table;
}();

// A group of four characters decodes as kShifted[0][c0] | ... | kShifted[3][c3]: the sextet
// already in place within the 24 bits, or kNotInGroup for anything but the alphabet.
inline constexpr std::uint32_t kNotInGroup = 0x01000000;
inline constexpr std::array<std::array<std::uint32_t, 256>, 4> kShifted = [] {
    std::array<std::array<std::uint32_t, 256>, 4> tables{};
    for (std::size_t place = 0; place < 4; ++place) {
        for (std::size_t c = 0; c < 256; ++c) {
            const std::uint8_t v = kDecodeTable[c];
            tables[place][c] = v < 64 ? std::uint32_t{v} << (18 - 6 * place) : kNotInGroup;
        }
    }
    return tables;
}();

// The two characters of every 12-bit value: half a group.
inline constexpr std::array<std::array<char, 2>, 4096> kCharPairs = [] {
    std::array<std::array<char, 2>, 4096> pairs{};
    for (std::size_t v = 0; v < 4096; ++v)
        pairs[v] = {kAlphabet[v >> 6], kAlphabet[v & 63]};
    return pairs;
}();

} // namespace selvanor::base64
