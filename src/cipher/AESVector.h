// SPDX-License-Identifier: GPL-3.0-or-later
// AES-256 bitsliced over eight blocks at a time in 128-bit vectors: SSE2 on x86-64 (every
// x86-64 has it) with an SSSE3 variant that shuffles bytes with pshufb, NEON on ARM64, and
// SIMD128 in WebAssembly modules built with it. One algorithm, simd/BitslicedAES.h, over the
// vector operations of each instruction set. See AESPath.h for when it runs: where the processor
// has the vectors but no AES instructions, or with those forced off.
//
// Constant-time: fixed sequences of whole-vector operations, with no lookups and no branches
// that depend on the key or the data. The key schedule is ExpandAESKeyBitsliced's.
#pragma once

#include "cipher/AES.h"
#include "platform/system/Compiler.h"

#include <cstddef>
#include <cstdint>

namespace selvanor {

// Whether this build has the portable vector routines below (x86-64, ARM64, WebAssembly with
// SIMD128).
#if SELVANOR_X86_64 || SELVANOR_ARM64 || SELVANOR_WASM_SIMD128
#define SELVANOR_AES_VECTOR 1
#else
#define SELVANOR_AES_VECTOR 0
#endif

#if SELVANOR_AES_VECTOR
// Blocks of 16 bytes from in to out, eight at a time, on SSE2, NEON or SIMD128. out may be in,
// or lie before it in the same buffer.
void EncryptAESBlocksVector(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                            const TAESExpandedKey& schedule);
void DecryptAESBlocksVector(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                            const TAESExpandedKey& schedule);
#endif

#if SELVANOR_X86_64
// The same with SSSE3's byte shuffle, for processors that have it.
void EncryptAESBlocksSsse3(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                           const TAESExpandedKey& schedule);
void DecryptAESBlocksSsse3(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                           const TAESExpandedKey& schedule);
#endif

} // namespace selvanor
