// SPDX-License-Identifier: GPL-3.0-or-later
// The vector path on x86-64 with SSSE3's byte shuffle. Everything this file defines is compiled
// for SSSE3 and runs only where the processor reports it. Constant-time, as AESVector.h says.
#include "cipher/AESVector.h"

#if SELVANOR_X86_64
#include "platform/system/SecureWipe.h"

#include <cstring>
#include <emmintrin.h>
#include <tmmintrin.h>

// The algorithm and the vector type are compiled for SSSE3 from here on; what they take from the
// headers above keeps the build's baseline.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("ssse3"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("ssse3")
#endif

#include "cipher/simd/BitslicedAES.h"
#include "cipher/simd/VectorX86.h"

namespace selvanor {

void EncryptAESBlocksSsse3(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                           const TAESExpandedKey& schedule)
{
    simd::RunBlocks<simd::TX86Vector<true>, false>(in, out, blocks, schedule);
}

void DecryptAESBlocksSsse3(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                           const TAESExpandedKey& schedule)
{
    simd::RunBlocks<simd::TX86Vector<true>, true>(in, out, blocks, schedule);
}

} // namespace selvanor

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif
#endif
