// SPDX-License-Identifier: GPL-3.0-or-later
// AES-256 on the VAES instructions of x86-64 processors, which run the AES round on every
// 128-bit lane of a 256- or 512-bit vector (see AESPath.h for when each runs).
//
// Constant-time: the rounds are single instructions, with no lookups or branches that depend on
// the key or the data. The reference path in AES.h is not constant-time.
#pragma once

#include "cipher/AES.h"
#include "platform/system/Compiler.h"

#include <cstddef>
#include <cstdint>

namespace selvanor {

#if SELVANOR_X86_64

// Blocks of 16 bytes from in to out. out may be in, or lie before it in the same buffer.
// Only for processors with VAES and AVX2.
void EncryptAESBlocksVaes256(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                             const TAESExpandedKey& schedule);
void DecryptAESBlocksVaes256(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                             const TAESExpandedKey& schedule);

// The same on 512-bit vectors. Only for processors with VAES and AVX-512 F, BW and VL.
void EncryptAESBlocksVaes512(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                             const TAESExpandedKey& schedule);
void DecryptAESBlocksVaes512(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                             const TAESExpandedKey& schedule);

#endif

} // namespace selvanor
