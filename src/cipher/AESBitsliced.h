// SPDX-License-Identifier: GPL-3.0-or-later
// AES-256 in portable C++, bitsliced: four blocks at a time held as eight 64-bit words, word i
// holding bit i of every byte of the four blocks (the technique of BearSSL's aes_ct64). Its
// blocks run where there are neither AES instructions nor 128-bit vectors (a browser without
// SIMD128, a processor with neither), or when forced; its key schedule runs on every path but
// the reference (AESBulk.h, ExpandAESKeyOnActivePath).
//
// Constant-time: the rounds are fixed sequences of AND, XOR, NOT, shifts and rotations over
// whole words, with no lookups and no branches that depend on the key or the data. The
// reference path in AES.h is not constant-time.
#pragma once

#include "cipher/AES.h"

#include <cstddef>
#include <cstdint>

namespace selvanor {

// The schedule ExpandAESKey writes (key bytes read least significant first, as there), with
// SubWord computed by the bitsliced S-box circuit instead of the table: no memory address or
// branch depends on the key.
void ExpandAESKeyBitsliced(TAESExpandedKey& schedule, const TAESKey& key);

// Blocks of 16 bytes from in to out, four at a time. out may be in, or lie before it in the
// same buffer.
void EncryptAESBlocksBitsliced(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                               const TAESExpandedKey& schedule);
void DecryptAESBlocksBitsliced(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                               const TAESExpandedKey& schedule);

} // namespace selvanor
