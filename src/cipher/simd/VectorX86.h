// SPDX-License-Identifier: GPL-3.0-or-later
// The 128-bit vector operations that BitslicedAES.h needs, on x86-64: SSE2, which every x86-64
// has, and optionally SSSE3's byte shuffle (pshufb) for the three byte permutations. Without it
// they are done with shifts and masks inside the 32-bit lanes.
//
// Constant-time: every operation is a fixed instruction sequence on whole registers.
#pragma once

#include <emmintrin.h>
#include <tmmintrin.h>

#include <cstdint>

namespace selvanor::simd {

// kByteShuffle: whether the permutations use pshufb. The including file compiles the SSSE3
// variant for that instruction set.
template <bool kByteShuffle> struct TX86Vector
{
    __m128i v;

    static TX86Vector Load(const std::uint8_t* p)
    {
        return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
    }
    void Store(std::uint8_t* p) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static TX86Vector Splat(std::uint8_t byte) { return {_mm_set1_epi8(static_cast<char>(byte))}; }

    friend TX86Vector operator^(TX86Vector a, TX86Vector b) { return {_mm_xor_si128(a.v, b.v)}; }
    friend TX86Vector operator&(TX86Vector a, TX86Vector b) { return {_mm_and_si128(a.v, b.v)}; }
    friend TX86Vector operator|(TX86Vector a, TX86Vector b) { return {_mm_or_si128(a.v, b.v)}; }

    // Shifts of each 64-bit lane; the callers mask away what crosses a byte.
    template <int N> TX86Vector ShiftLeft64() const { return {_mm_slli_epi64(v, N)}; }
    template <int N> TX86Vector ShiftRight64() const { return {_mm_srli_epi64(v, N)}; }

    // 32-bit lane r takes lane r + 1 (mod 4), or lane r + 2.
    TX86Vector RotateLanes1() const { return {_mm_shuffle_epi32(v, 0x39)}; }
    TX86Vector RotateLanes2() const { return {_mm_shuffle_epi32(v, 0x4E)}; }

    // Byte 4 r + c takes byte r + 4 c: the 4x4 byte square transposed.
    TX86Vector TransposeBytes() const
    {
        if constexpr (kByteShuffle) {
            return {_mm_shuffle_epi8(
                v, _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15))};
        } else {
            const __m128i t = _mm_unpacklo_epi8(v, _mm_srli_si128(v, 8));
            return {_mm_unpacklo_epi8(t, _mm_srli_si128(t, 8))};
        }
    }

    // Byte c of lane r takes byte c + r (mod 4) of the same lane; the inverse takes c - r.
    TX86Vector RotateLaneBytesLeft() const
    {
        if constexpr (kByteShuffle) {
            return {_mm_shuffle_epi8(
                v, _mm_setr_epi8(0, 1, 2, 3, 5, 6, 7, 4, 10, 11, 8, 9, 15, 12, 13, 14))};
        } else {
            // Lanes 2 and 3 turned by two bytes, then lanes 1 and 3 by one more.
            const __m128i half = TurnUpperLanesByTwoBytes();
            return OddLanesFrom(half,
                                _mm_or_si128(_mm_srli_epi32(half, 8), _mm_slli_epi32(half, 24)));
        }
    }
    TX86Vector RotateLaneBytesRight() const
    {
        if constexpr (kByteShuffle) {
            return {_mm_shuffle_epi8(
                v, _mm_setr_epi8(0, 1, 2, 3, 7, 4, 5, 6, 10, 11, 8, 9, 13, 14, 15, 12))};
        } else {
            // Lanes 2 and 3 turned by two bytes, then lanes 1 and 3 back by one.
            const __m128i half = TurnUpperLanesByTwoBytes();
            return OddLanesFrom(half,
                                _mm_or_si128(_mm_slli_epi32(half, 8), _mm_srli_epi32(half, 24)));
        }
    }

private:
    // The two 16-bit halves of lanes 2 and 3 exchanged.
    __m128i TurnUpperLanesByTwoBytes() const { return _mm_shufflehi_epi16(v, 0xB1); }

    // Lanes 0 and 2 of even, lanes 1 and 3 of odd.
    static TX86Vector OddLanesFrom(__m128i even, __m128i odd)
    {
        const __m128i oddLanes = _mm_setr_epi32(0, -1, 0, -1);
        return {_mm_or_si128(_mm_and_si128(odd, oddLanes), _mm_andnot_si128(oddLanes, even))};
    }
};

} // namespace selvanor::simd
