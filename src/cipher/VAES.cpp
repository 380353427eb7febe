// SPDX-License-Identifier: GPL-3.0-or-later
// VAES blocks: eight vectors in flight (32 blocks on 512-bit vectors, 16 on 256-bit ones), then
// single vectors, then single blocks on the 128-bit instructions. Constant-time, with no key- or
// data-dependent lookups or branches; the reference path in AES.cpp is not.
#include "cipher/VAES.h"

#if SELVANOR_X86_64

#include "cipher/AESRoundKeys.h"
#include "platform/system/SecureWipe.h"

#include <immintrin.h>

// Encrypts or decrypts runs of 16-byte blocks with the vector AES instructions. Each entry point
// turns the schedule into fifteen round keys, then calls the loop for its vector width, which
// works through eight vectors at a time, then one vector, and hands the remainder to a
// single-block loop. Both directions share this code through kDecrypt, which picks the
// instructions but not the keys, so the caller must pair the flag with the matching round-key
// function.
#define SELVANOR_VAES256 SELVANOR_TARGET("aes,vaes,avx2")
#define SELVANOR_VAES512 SELVANOR_TARGET("aes,vaes,avx2,avx512f,avx512bw,avx512vl")

namespace selvanor {

namespace {

// The vectors are independent, so a round on one can start before the same round on another has
// finished. Eight states and a round key also fit in the sixteen registers AVX2 offers.
constexpr std::size_t kVectorsInFlight = 8;

// One 128-bit lane: what is left after the last whole vector.
template <bool kDecrypt>
SELVANOR_VAES256 void RunSingleBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                                      const TAESRoundKeys& keys)
{
    // Does nothing for zero blocks, so callers pass their remainder without testing it.
    for (std::size_t i = 0; i < blocks; ++i) {
        __m128i b = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * i)),
                                  keys.round[0]);
        // AESDEC takes its keys in the same ascending order as AESENC because DecryptionRoundKeys
        // has already reversed them and applied InvMixColumns to rounds 1 to 13.
        for (int r = 1; r <= 13; ++r)
            b = kDecrypt ? _mm_aesdec_si128(b, keys.round[r]) : _mm_aesenc_si128(b, keys.round[r]);
        // The final AES round has no MixColumns step, hence its own instruction.
        b = kDecrypt ? _mm_aesdeclast_si128(b, keys.round[14])
                     : _mm_aesenclast_si128(b, keys.round[14]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i), b);
    }
}

// 256-bit vectors: two blocks each, every round key broadcast to both lanes.
SELVANOR_VAES256 inline __m256i Key256(const TAESRoundKeys& keys, int r)
{
    // The instructions treat each 128-bit lane as a separate block, so each lane needs its own
    // copy of the key.
    return _mm256_broadcastsi128_si256(keys.round[r]);
}

template <bool kDecrypt> SELVANOR_VAES256 inline __m256i Round256(__m256i b, __m256i key)
{
    // Settled at compile time, so no branch on the direction is left inside the round loops.
    if constexpr (kDecrypt)
        return _mm256_aesdec_epi128(b, key);
    else
        return _mm256_aesenc_epi128(b, key);
}

template <bool kDecrypt> SELVANOR_VAES256 inline __m256i LastRound256(__m256i b, __m256i key)
{
    if constexpr (kDecrypt)
        return _mm256_aesdeclast_epi128(b, key);
    else
        return _mm256_aesenclast_epi128(b, key);
}

template <bool kDecrypt>
SELVANOR_VAES256 void Run256(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                             const TAESRoundKeys& keys)
{
    constexpr std::size_t kBlocksPerVector = 2;
    constexpr std::size_t kStep = kVectorsInFlight * kBlocksPerVector;
    std::size_t i = 0;
    // i counts blocks, not bytes. With 23 blocks, this loop runs once and leaves i at 16, the next
    // takes three vectors up to 22, and one block goes to RunSingleBlocks.
    for (; i + kStep <= blocks; i += kStep) {
        __m256i b[kVectorsInFlight];
#pragma GCC unroll 8
        // All eight vectors are loaded before any is stored, which lets out equal in or lie before
        // it. With out inside the input but after in, a store could overwrite blocks that a later
        // pass has still to read.
        for (std::size_t j = 0; j < kVectorsInFlight; ++j)
            b[j] = _mm256_xor_si256(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 16 * i + 32 * j)),
                Key256(keys, 0));
        for (int r = 1; r <= 13; ++r) {
            // Broadcast once per round and shared by the eight vectors.
            const __m256i key = Key256(keys, r);
#pragma GCC unroll 8
            for (std::size_t j = 0; j < kVectorsInFlight; ++j)
                b[j] = Round256<kDecrypt>(b[j], key);
        }
#pragma GCC unroll 8
        for (std::size_t j = 0; j < kVectorsInFlight; ++j)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16 * i + 32 * j),
                                LastRound256<kDecrypt>(b[j], Key256(keys, 14)));
    }
    for (; i + kBlocksPerVector <= blocks; i += kBlocksPerVector) {
        __m256i b = _mm256_xor_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 16 * i)), Key256(keys, 0));
        for (int r = 1; r <= 13; ++r)
            b = Round256<kDecrypt>(b, Key256(keys, r));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16 * i),
                            LastRound256<kDecrypt>(b, Key256(keys, 14)));
    }
    // At most one block is left here.
    RunSingleBlocks<kDecrypt>(in + 16 * i, out + 16 * i, blocks - i, keys);
}

// 512-bit vectors: four blocks each.
SELVANOR_VAES512 inline __m512i Key512(const TAESRoundKeys& keys, int r)
{
    // The zero-masked form: GCC 12 warns that the plain one reads an undefined vector.
    return _mm512_maskz_broadcast_i32x4(0xFFFF, keys.round[r]);
}

template <bool kDecrypt> SELVANOR_VAES512 inline __m512i Round512(__m512i b, __m512i key)
{
    if constexpr (kDecrypt)
        return _mm512_aesdec_epi128(b, key);
    else
        return _mm512_aesenc_epi128(b, key);
}

template <bool kDecrypt> SELVANOR_VAES512 inline __m512i LastRound512(__m512i b, __m512i key)
{
    // As in the 256-bit version, the last round must use this form; the ordinary one would mix the
    // columns once too often.
    if constexpr (kDecrypt)
        return _mm512_aesdeclast_epi128(b, key);
    else
        return _mm512_aesenclast_epi128(b, key);
}

template <bool kDecrypt>
SELVANOR_VAES512 void Run512(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                             const TAESRoundKeys& keys)
{
    constexpr std::size_t kBlocksPerVector = 4;
    constexpr std::size_t kStep = kVectorsInFlight * kBlocksPerVector;
    std::size_t i = 0;
    // With 47 blocks, one pass covers 32, three single vectors bring i to 44, and three blocks are
    // left over.
    for (; i + kStep <= blocks; i += kStep) {
        __m512i b[kVectorsInFlight];
#pragma GCC unroll 8
        // i steps in blocks of 16 bytes and j in vectors of 64, so in the first pass j = 7 reads
        // bytes 448 to 511, the end of the 32 blocks.
        for (std::size_t j = 0; j < kVectorsInFlight; ++j)
            b[j] = _mm512_xor_si512(_mm512_loadu_si512(in + 16 * i + 64 * j), Key512(keys, 0));
        for (int r = 1; r <= 13; ++r) {
            const __m512i key = Key512(keys, r);
#pragma GCC unroll 8
            for (std::size_t j = 0; j < kVectorsInFlight; ++j)
                b[j] = Round512<kDecrypt>(b[j], key);
        }
#pragma GCC unroll 8
        for (std::size_t j = 0; j < kVectorsInFlight; ++j)
            _mm512_storeu_si512(out + 16 * i + 64 * j,
                                LastRound512<kDecrypt>(b[j], Key512(keys, 14)));
    }
    for (; i + kBlocksPerVector <= blocks; i += kBlocksPerVector) {
        __m512i b = _mm512_xor_si512(_mm512_loadu_si512(in + 16 * i), Key512(keys, 0));
        for (int r = 1; r <= 13; ++r)
            b = Round512<kDecrypt>(b, Key512(keys, r));
        _mm512_storeu_si512(out + 16 * i, LastRound512<kDecrypt>(b, Key512(keys, 14)));
    }
    // Up to three blocks remain, and they run singly rather than through a 256-bit step.
    RunSingleBlocks<kDecrypt>(in + 16 * i, out + 16 * i, blocks - i, keys);
}

} // namespace

SELVANOR_VAES256 void EncryptAESBlocksVaes256(const std::uint8_t* in, std::uint8_t* out,
                                              std::size_t blocks, const TAESExpandedKey& schedule)
{
    TSecret<TAESRoundKeys> keys;
    // The round keys are rebuilt on every call, whatever the block count, so one call for many
    // blocks costs less than many short ones.
    EncryptionRoundKeys(schedule, *keys);
    Run256<false>(in, out, blocks, *keys);
}

SELVANOR_VAES256 void DecryptAESBlocksVaes256(const std::uint8_t* in, std::uint8_t* out,
                                              std::size_t blocks, const TAESExpandedKey& schedule)
{
    TSecret<TAESRoundKeys> keys;
    // Run256<true> needs these keys; given those of EncryptionRoundKeys it would still compile but
    // produce wrong blocks.
    DecryptionRoundKeys(schedule, *keys);
    Run256<true>(in, out, blocks, *keys);
}

SELVANOR_VAES512 void EncryptAESBlocksVaes512(const std::uint8_t* in, std::uint8_t* out,
                                              std::size_t blocks, const TAESExpandedKey& schedule)
{
    TSecret<TAESRoundKeys> keys;
    EncryptionRoundKeys(schedule, *keys);
    Run512<false>(in, out, blocks, *keys);
}

SELVANOR_VAES512 void DecryptAESBlocksVaes512(const std::uint8_t* in, std::uint8_t* out,
                                              std::size_t blocks, const TAESExpandedKey& schedule)
{
    TSecret<TAESRoundKeys> keys;
    DecryptionRoundKeys(schedule, *keys);
    Run512<true>(in, out, blocks, *keys);
}

} // namespace selvanor

#endif
