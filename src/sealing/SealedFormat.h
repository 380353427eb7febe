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

// Writes the length header at header (kSealedHeaderBytes bytes).
constexpr void PutSealedLength(std::uint32_t length, std::uint8_t* header)
{
    for (std::size_t i = 0; i < kSealedHeaderBytes; ++i)
        header[i] = static_cast<std::uint8_t>(length >> (8 * i));
}

// The length the header at header holds; negative for a header with its top bit set, which
// opens as nothing.
constexpr std::int32_t GetSealedLength(const std::uint8_t* header)
{
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < kSealedHeaderBytes; ++i)
        length |= static_cast<std::uint32_t>(header[i]) << (8 * i);
    return static_cast<std::int32_t>(length);
}

} // namespace selvanor
