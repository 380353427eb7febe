// SPDX-License-Identifier: GPL-3.0-or-later
// The vector path in WebAssembly modules built with SIMD128. Constant-time, as AESVector.h says.
#include "cipher/AESVector.h"

#if SELVANOR_WASM_SIMD128
#include "cipher/simd/BitslicedAES.h"
#include "cipher/simd/VectorWasm.h"

namespace selvanor {

void EncryptAESBlocksVector(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                            const TAESExpandedKey& schedule)
{
    simd::RunBlocks<simd::TWasmVector, false>(in, out, blocks, schedule);
}

void DecryptAESBlocksVector(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                            const TAESExpandedKey& schedule)
{
    simd::RunBlocks<simd::TWasmVector, true>(in, out, blocks, schedule);
}

} // namespace selvanor
#endif
