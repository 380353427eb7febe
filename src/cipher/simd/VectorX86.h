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
            return ByLaneRotations(_mm_setr_epi32(0, -1, 0, 0), _mm_setr_epi32(0, 0, 0, -1));
        }
    }
    TX86Vector RotateLaneBytesRight() const
    {
        if constexpr (kByteShuffle) {
            return {_mm_shuffle_epi8(
                v, _mm_setr_epi8(0, 1, 2, 3, 7, 4, 5, 6, 10, 11, 8, 9, 13, 14, 15, 12))};
        } else {
            return ByLaneRotations(_mm_setr_epi32(0, 0, 0, -1), _mm_setr_epi32(0, -1, 0, 0));
        }
    }

private:
    // Lane 0 as it is, lane 2 turned by two bytes, the lane that down selects turned down by one
    // byte and the lane that up selects turned up by one.
    TX86Vector ByLaneRotations(__m128i down, __m128i up) const
    {
        const __m128i keep = _mm_setr_epi32(-1, 0, 0, 0);
        const __m128i half = _mm_setr_epi32(0, 0, -1, 0);
        const __m128i byOne = _mm_or_si128(_mm_srli_epi32(v, 8), _mm_slli_epi32(v, 24));
        const __m128i byTwo = _mm_or_si128(_mm_srli_epi32(v, 16), _mm_slli_epi32(v, 16));
        const __m128i byThree = _mm_or_si128(_mm_srli_epi32(v, 24), _mm_slli_epi32(v, 8));
        return {_mm_or_si128(_mm_or_si128(_mm_and_si128(v, keep), _mm_and_si128(byTwo, half)),
                             _mm_or_si128(_mm_and_si128(byOne, down), _mm_and_si128(byThree, up)))};
    }
};

} // namespace selvanor::simd
