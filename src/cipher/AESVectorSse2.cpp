// SPDX-License-Identifier: GPL-3.0-or-later
// The vector path on x86-64 with SSE2 alone. Constant-time, as AESVector.h says.
#include "cipher/AESVector.h"

#if SELVANOR_X86_64
#include "cipher/simd/BitslicedAES.h"
#include "cipher/simd/VectorX86.h"

namespace selvanor {

void EncryptAESBlocksVector(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                            const TAESExpandedKey& schedule)
{
    simd::RunBlocks<simd::TX86Vector<false>, false>(in, out, blocks, schedule);
}

void DecryptAESBlocksVector(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                            const TAESExpandedKey& schedule)
{
    simd::RunBlocks<simd::TX86Vector<false>, true>(in, out, blocks, schedule);
}

} // namespace selvanor
#endif
