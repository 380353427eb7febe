// SPDX-License-Identifier: GPL-3.0-or-later
// The cipher over long runs of blocks in memory, on the path AESPath.h chooses: the reference
// routines of AES.h, the bitsliced routines, the vector ones, AES-NI or VAES. Every path writes the
// same bytes as EncryptAESBlock and DecryptAESBlock; all but the reference path are constant-time.
#pragma once

#include "cipher/AES.h"

#include <cstddef>
#include <cstdint>

namespace selvanor {

// The schedule ExpandAESKey writes, expanded for the active path: the reference path uses the
// tables that define it; every other path, being constant-time, uses the bitsliced S-box, so
// that the key never chooses a memory address or a branch there either.
void ExpandAESKeyOnActivePath(TAESExpandedKey& schedule, const TAESKey& key);

// Blocks of 16 bytes from in to out. out may be in, or lie before it in the same buffer: each
// block is read before anything is written over it.
void EncryptAESBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                      const TAESExpandedKey& schedule);
void DecryptAESBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                      const TAESExpandedKey& schedule);

// The stream routines' rule over bytes in memory: ceil(bytes / 16) blocks, the last piece
// zero-filled, written to out (AESBlockBytes(bytes) of them). These are the bytes that
// EncryptAESStream and DecryptAESStream write for a source that delivers the same bytes in full
// reads, as the memory and string streams do. out may be in, or lie before it.
void EncryptAESBytes(const void* in, std::size_t bytes, void* out, const TAESExpandedKey& schedule);
void DecryptAESBytes(const void* in, std::size_t bytes, void* out, const TAESExpandedKey& schedule);

constexpr std::size_t AESBlockBytes(std::size_t bytes)
{
    return (bytes + 15) / 16 * 16;
}

} // namespace selvanor
