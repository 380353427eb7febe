// SPDX-License-Identifier: GPL-3.0-or-later
// The vector path on ARM64 with NEON. Constant-time, as AESVector.h says.
#include "cipher/AESVector.h"

#if SELVANOR_ARM64
#include "cipher/simd/BitslicedAES.h"
#include "cipher/simd/VectorNeon.h"

namespace selvanor {

void EncryptAESBlocksVector(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                            const TAESExpandedKey& schedule)
{
    simd::RunBlocks<simd::TNeonVector, false>(in, out, blocks, schedule);
}

void DecryptAESBlocksVector(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                            const TAESExpandedKey& schedule)
{
    simd::RunBlocks<simd::TNeonVector, true>(in, out, blocks, schedule);
}

} // namespace selvanor
#endif
