// SPDX-License-Identifier: GPL-3.0-or-later
// The 128-bit vector operations that BitslicedAES.h needs, on WebAssembly's SIMD128 (modules
// compiled with -msimd128). The byte permutations are i8x16.shuffle with constant lanes.
//
// Constant-time: every operation is a fixed instruction sequence on whole vectors.
#pragma once

#include <wasm_simd128.h>

#include <cstdint>

namespace selvanor::simd {

struct TWasmVector
{
    v128_t v;

    static TWasmVector Load(const std::uint8_t* p) { return {wasm_v128_load(p)}; }
    void Store(std::uint8_t* p) const { wasm_v128_store(p, v); }
    static TWasmVector Splat(std::uint8_t byte) { return {wasm_u8x16_splat(byte)}; }

    friend TWasmVector operator^(TWasmVector a, TWasmVector b) { return {wasm_v128_xor(a.v, b.v)}; }
    friend TWasmVector operator&(TWasmVector a, TWasmVector b) { return {wasm_v128_and(a.v, b.v)}; }
    friend TWasmVector operator|(TWasmVector a, TWasmVector b) { return {wasm_v128_or(a.v, b.v)}; }

    template <int N> TWasmVector ShiftLeft64() const { return {wasm_i64x2_shl(v, N)}; }
    template <int N> TWasmVector ShiftRight64() const { return {wasm_u64x2_shr(v, N)}; }

    TWasmVector RotateLanes1() const { return {wasm_i32x4_shuffle(v, v, 1, 2, 3, 0)}; }
    TWasmVector RotateLanes2() const { return {wasm_i32x4_shuffle(v, v, 2, 3, 0, 1)}; }

    TWasmVector TransposeBytes() const
    {
        return {wasm_i8x16_shuffle(v, v, 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15)};
    }
    TWasmVector RotateLaneBytesLeft() const
    {
        return {wasm_i8x16_shuffle(v, v, 0, 1, 2, 3, 5, 6, 7, 4, 10, 11, 8, 9, 15, 12, 13, 14)};
    }
    TWasmVector RotateLaneBytesRight() const
    {
        return {wasm_i8x16_shuffle(v, v, 0, 1, 2, 3, 7, 4, 5, 6, 10, 11, 8, 9, 13, 14, 15, 12)};
    }
};

} // namespace selvanor::simd
