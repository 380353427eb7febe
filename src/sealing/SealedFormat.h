// SPDX-License-Identifier: GPL-3.0-or-later
// The sealed format that every copy of the program writes and reads, in one place: the text's
// length in clear (4 bytes, least significant first, read back as a signed number), then the
// text in 16-byte AES blocks, the last one zero-filled; all of it as base64 in lines of 64
// characters (48 bytes), every line, the shorter last one too, ended by CR LF.
// docs/FORMAT.md describes the whole format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace selvanor {

inline constexpr std::size_t kSealedHeaderBytes = 4;
inline constexpr std::size_t kSealedBlockBytes = 16;

inline constexpr std::size_t kArmourLineBytes = 48; // the sealed bytes a full line carries
inline constexpr std::size_t kArmourLineChars = 64;
inline constexpr std::size_t kArmourLineWithBreak = kArmourLineChars + 2; // and CR LF
static_assert(kArmourLineBytes / 3 * 4 == kArmourLineChars);

// The longest text whose sealed message still fits the signed 32-bit counts of the format.
inline constexpr std::int64_t kMaxSealedTextBytes = 0x7FFFFFF0;

// The sealed bytes of a text of textBytes: the header and the text's whole blocks.
constexpr std::size_t SealedBytes(std::size_t textBytes)
{
    return kSealedHeaderBytes +
           (textBytes + kSealedBlockBytes - 1) / kSealedBlockBytes * kSealedBlockBytes;
}

// The length of the armour of sealedBytes: 4 characters for every 3 bytes or part of them, and
// CR LF after every line of 64 characters or fewer.
constexpr std::size_t ArmouredSize(std::size_t sealedBytes)
{
    const std::size_t chars = (sealedBytes + 2) / 3 * 4;
    const std::size_t lines = (chars + kArmourLineChars - 1) / kArmourLineChars;
    return chars + 2 * lines;
}

// The armour of the largest message there can be: anything longer is no sealed message.
inline constexpr std::size_t kMaxArmourChars =
    ArmouredSize(SealedBytes(static_cast<std::size_t>(kMaxSealedTextBytes)));
static_assert(kMaxArmourChars == 2'952'790'002);

// Writes the length header at header (kSealedHeaderBytes bytes).
constexpr void PutSealedLength(std::uint32_t length, std::uint8_t* header)
{
    for (std::size_t i = 0; i < kSealedHeaderBytes; ++i)
        header[i] = static_cast<std::uint8_t>(length >> (8 * i));
}

// The length the header at header holds; negative for a header with its top bit set, which no
// sealing writes: opening refuses it as damaged.
constexpr std::int32_t GetSealedLength(const std::uint8_t* header)
{
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < kSealedHeaderBytes; ++i)
        length |= static_cast<std::uint32_t>(header[i]) << (8 * i);
    return static_cast<std::int32_t>(length);
}

} // namespace selvanor
