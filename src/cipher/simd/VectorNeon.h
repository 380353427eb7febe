// SPDX-License-Identifier: GPL-3.0-or-later
// The 128-bit vector operations that BitslicedAES.h needs, on ARM64's NEON (Advanced SIMD),
// which every ARM64 processor has. The byte permutations are table lookups (TBL) with constant
// indices.
//
// Constant-time: every operation is a fixed instruction sequence on whole registers; TBL's
// indices are constants, never the data.
#pragma once

#include <arm_neon.h>

#include <cstdint>

namespace selvanor::simd {

struct TNeonVector
{
    uint8x16_t v;

    static TNeonVector Load(const std::uint8_t* p) { return {vld1q_u8(p)}; }
    void Store(std::uint8_t* p) const { vst1q_u8(p, v); }
    static TNeonVector Splat(std::uint8_t byte) { return {vdupq_n_u8(byte)}; }

    friend TNeonVector operator^(TNeonVector a, TNeonVector b) { return {veorq_u8(a.v, b.v)}; }
    friend TNeonVector operator&(TNeonVector a, TNeonVector b) { return {vandq_u8(a.v, b.v)}; }
    friend TNeonVector operator|(TNeonVector a, TNeonVector b) { return {vorrq_u8(a.v, b.v)}; }

    template <int N> TNeonVector ShiftLeft64() const
    {
        return {vreinterpretq_u8_u64(vshlq_n_u64(vreinterpretq_u64_u8(v), N))};
    }
    template <int N> TNeonVector ShiftRight64() const
    {
        return {vreinterpretq_u8_u64(vshrq_n_u64(vreinterpretq_u64_u8(v), N))};
    }

    TNeonVector RotateLanes1() const { return {vextq_u8(v, v, 4)}; }
    TNeonVector RotateLanes2() const { return {vextq_u8(v, v, 8)}; }

    TNeonVector TransposeBytes() const
    {
        static constexpr std::uint8_t kIndices[16] = {0, 4, 8,  12, 1, 5, 9,  13,
                                                      2, 6, 10, 14, 3, 7, 11, 15};
        return {vqtbl1q_u8(v, vld1q_u8(kIndices))};
    }
    TNeonVector RotateLaneBytesLeft() const
    {
        static constexpr std::uint8_t kIndices[16] = {0,  1,  2, 3, 5,  6,  7,  4,
                                                      10, 11, 8, 9, 15, 12, 13, 14};
        return {vqtbl1q_u8(v, vld1q_u8(kIndices))};
    }
    TNeonVector RotateLaneBytesRight() const
    {
        static constexpr std::uint8_t kIndices[16] = {0,  1,  2, 3, 7,  4,  5,  6,
                                                      10, 11, 8, 9, 13, 14, 15, 12};
        return {vqtbl1q_u8(v, vld1q_u8(kIndices))};
    }
};

} // namespace selvanor::simd
