// SPDX-License-Identifier: GPL-3.0-or-later
// AES-NI blocks: eight independent blocks in flight hide the latency of each AESENC.
// Constant-time, with no key- or data-dependent lookups or branches; the reference path in
// AES.cpp is not.
#include "cipher/AESNI.h"

#if SELVANOR_X86_64

#include "cipher/AESRoundKeys.h"
#include "platform/system/SecureWipe.h"

#include <immintrin.h>

// Marks each function here that uses the intrinsics, since the compiler accepts them only where
// those instruction sets are enabled. Callers must pick these routines only on a processor that
// has them.
#define SELVANOR_AESNI SELVANOR_TARGET("aes,sse4.1")

namespace selvanor {

namespace {

// Eight blocks and the current round key take nine of the sixteen XMM registers, so a pass can
// stay in registers.
constexpr std::size_t kLanes = 8;

// The unaligned load lets callers pass any byte address.
SELVANOR_AESNI inline __m128i LoadBlock(const std::uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

SELVANOR_AESNI inline void StoreBlock(std::uint8_t* p, __m128i block)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), block);
}

// AESDEC applies InvMixColumns before it adds the key, so decryption needs the middle round keys
// already passed through InvMixColumns.
template <bool kDecrypt> SELVANOR_AESNI inline __m128i Round(__m128i b, __m128i key)
{
    if constexpr (kDecrypt)
        return _mm_aesdec_si128(b, key);
    else
        return _mm_aesenc_si128(b, key);
}

// The final round has its own instructions because it leaves out the column mixing.
template <bool kDecrypt> SELVANOR_AESNI inline __m128i LastRound(__m128i b, __m128i key)
{
    if constexpr (kDecrypt)
        return _mm_aesdeclast_si128(b, key);
    else
        return _mm_aesenclast_si128(b, key);
}

// Both directions run the same loop; only the two instructions differ.
template <bool kDecrypt>
SELVANOR_AESNI void RunBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                              const TAESRoundKeys& keys)
{
    std::size_t i = 0;
    // With 19 blocks, two passes take 16 and the loop below takes the other 3 singly.
    for (; i + kLanes <= blocks; i += kLanes) {
        __m128i b[kLanes];
#pragma GCC unroll 8
        // All eight blocks are loaded before any is stored, which lets out be in or lie before it.
        for (std::size_t j = 0; j < kLanes; ++j)
            b[j] = _mm_xor_si128(LoadBlock(in + 16 * (i + j)), keys.round[0]);
        // One round is applied to all eight blocks before the next begins, so no AESENC waits for
        // the result of the one just issued.
        for (int r = 1; r <= 13; ++r) {
            const __m128i key = keys.round[r];
#pragma GCC unroll 8
            for (std::size_t j = 0; j < kLanes; ++j)
                b[j] = Round<kDecrypt>(b[j], key);
        }
#pragma GCC unroll 8
        for (std::size_t j = 0; j < kLanes; ++j)
            StoreBlock(out + 16 * (i + j), LastRound<kDecrypt>(b[j], keys.round[14]));
    }
    for (; i < blocks; ++i) {
        __m128i b = _mm_xor_si128(LoadBlock(in + 16 * i), keys.round[0]);
        for (int r = 1; r <= 13; ++r)
            b = Round<kDecrypt>(b, keys.round[r]);
        StoreBlock(out + 16 * i, LastRound<kDecrypt>(b, keys.round[14]));
    }
}

} // namespace

SELVANOR_AESNI void EncryptAESBlocksAesNi(const std::uint8_t* in, std::uint8_t* out,
                                          std::size_t blocks, const TAESExpandedKey& schedule)
{
    TSecret<TAESRoundKeys> keys;
    EncryptionRoundKeys(schedule, *keys);
    RunBlocks<false>(in, out, blocks, *keys);
}

SELVANOR_AESNI void DecryptAESBlocksAesNi(const std::uint8_t* in, std::uint8_t* out,
                                          std::size_t blocks, const TAESExpandedKey& schedule)
{
    TSecret<TAESRoundKeys> keys;
    // RunBlocks uses round[0] first and round[14] last in both directions, so these keys must
    // arrive in decryption order, the schedule's last round key first.
    DecryptionRoundKeys(schedule, *keys);
    RunBlocks<true>(in, out, blocks, *keys);
}

} // namespace selvanor

#endif
