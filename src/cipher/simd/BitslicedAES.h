// SPDX-License-Identifier: GPL-3.0-or-later
// AES-256 bitsliced over eight blocks at a time in eight 128-bit vectors (the layout of Käsper
// and Schwabe, "Faster and timing-attack resistant AES-GCM", CHES 2009), written once over a
// vector type V with the operations of VectorX86.h, VectorNeon.h and VectorWasm.h. Each
// instruction set's source file instantiates it for its vector type.
//
// Constant-time: the rounds are fixed sequences of AND, XOR, OR, shifts and constant shuffles of
// whole vectors, with no lookups and no branches that depend on the key or the data. The round
// keys are spread into slices with masks, not with branches.
//
// Layout. Vector i holds bit i of every byte of the eight blocks. Its byte 4 r + c holds row r,
// column c of the state, one bit per block (bit b for block b): a row is a 32-bit lane, so
// ShiftRows turns the bytes inside each lane and MixColumns combines lanes rotated as wholes.
//
// The S-box circuit leaves out its affine constant 0x63. ShiftRows, MixColumns and
// InvMixColumns carry a constant that is the same in every byte through unchanged (the column
// coefficients add up to 1), so the constant is XORed into the round keys instead: rounds 1 to
// 14 when encrypting, and 14 to 1 when decrypting, where it is the constant the inverse S-box
// removes before inverting.
#pragma once

#include "cipher/AES.h"
#include "platform/system/SecureWipe.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace selvanor::simd {

constexpr std::size_t kBlocksPerPass = 8;
constexpr std::size_t kPassBytes = 16 * kBlocksPerPass;

template <typename V> struct TSlices
{
    V bit[8];
};

// The fifteen round keys, each the same for the eight blocks, sliced, in the order the rounds
// use them. Wipe after use.
template <typename V> struct TSlicedKeys
{
    TSlices<V> round[15];
};

// Exchanges the bits of a selected by mask << N with those of b selected by mask.
template <int N, typename V> void SwapMove(V& a, V& b, V mask)
{
    const V t = (a.template ShiftRight64<N>() ^ b) & mask;
    b = b ^ t;
    a = a ^ t.template ShiftLeft64<N>();
}

// Transposes the 8x8 bit square at each byte position of the eight vectors: vector b's bit i
// becomes vector i's bit b. Its own inverse.
template <typename V> void TransposeBits(TSlices<V>& q)
{
    const V m1 = V::Splat(0x55), m2 = V::Splat(0x33), m4 = V::Splat(0x0F);
    for (std::size_t i = 0; i < 8; i += 2)
        SwapMove<1>(q.bit[i], q.bit[i + 1], m1);
    static constexpr std::size_t kSecondPairs[] = {0, 1, 4, 5};
    for (const std::size_t i : kSecondPairs)
        SwapMove<2>(q.bit[i], q.bit[i + 2], m2);
    for (std::size_t i = 0; i < 4; ++i)
        SwapMove<4>(q.bit[i], q.bit[i + 4], m4);
}

// Eight blocks from memory (byte r + 4 c is row r, column c) to slices, and back.
template <typename V> void LoadBlocks(TSlices<V>& q, const std::uint8_t* in)
{
    for (std::size_t b = 0; b < 8; ++b)
        q.bit[b] = V::Load(in + 16 * b).TransposeBytes();
    TransposeBits(q);
}

template <typename V> void StoreBlocks(std::uint8_t* out, TSlices<V>& q)
{
    TransposeBits(q);
    for (std::size_t b = 0; b < 8; ++b)
        q.bit[b].TransposeBytes().Store(out + 16 * b);
}

// Round r of the schedule: bits 31..24 of w[4 r + c] are row 0 of column c. Slice i's byte
// 4 row + column is all ones where that key byte has bit i set, XORed with constant's bit i.
template <typename V>
void SliceRoundKey(TSlices<V>& slices, const TAESExpandedKey& schedule, std::size_t r,
                   std::uint8_t constant)
{
    std::uint8_t bytes[16];
    TWipeOnExit wipeBytes(bytes);
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t column = 0; column < 4; ++column) {
                const std::uint32_t word = schedule[4 * r + column];
                const std::uint32_t keyBit = (word >> (24 - 8 * row + i)) & 1u;
                const std::uint32_t constantBit = (std::uint32_t{constant} >> i) & 1u;
                bytes[4 * row + column] = static_cast<std::uint8_t>(0u - (keyBit ^ constantBit));
            }
        }
        slices.bit[i] = V::Load(bytes);
    }
}

constexpr std::uint8_t kSBoxConstant = 0x63;

template <typename V>
void SliceEncryptionKeys(TSlicedKeys<V>& keys, const TAESExpandedKey& schedule)
{
    for (std::size_t r = 0; r <= 14; ++r)
        SliceRoundKey(keys.round[r], schedule, r, r == 0 ? 0 : kSBoxConstant);
}

// For decryption round[k] is the schedule's round 14 - k.
template <typename V>
void SliceDecryptionKeys(TSlicedKeys<V>& keys, const TAESExpandedKey& schedule)
{
    for (std::size_t r = 0; r <= 14; ++r)
        SliceRoundKey(keys.round[14 - r], schedule, r, r == 0 ? 0 : kSBoxConstant);
}

template <typename V> void AddRoundKey(TSlices<V>& q, const TSlices<V>& key)
{
    for (std::size_t i = 0; i < 8; ++i)
        q.bit[i] = q.bit[i] ^ key.bit[i];
}

// The S-box without its constant 0x63: inversion in GF(2^8) followed by the linear part of the
// affine map, as the 113-gate circuit of Boyar and Peralta ("A new combinational logic
// minimization technique with applications to cryptology", 2009), with its negations left out.
// Its three layers are apart, so that InvSubBytesLinear can wrap the same inversion in linear
// layers of its own.

// What the circuit's top linear layer gives its non-linear middle.
template <typename V> struct TSBoxSignals
{
    V x7, y1, y2, y3, y4, y5, y6, y7, y8, y9, y10, y11, y12, y13, y14, y15, y16, y17, y18, y19, y20,
        y21;
};

// What the middle gives the bottom linear layer.
template <typename V> struct TSBoxProducts
{
    V z0, z1, z2, z3, z4, z5, z6, z7, z8, z9, z10, z11, z12, z13, z14, z15, z16, z17;
};

// The non-linear middle: the inversion.
template <typename V> TSBoxProducts<V> SBoxInversion(const TSBoxSignals<V>& in)
{
    const V x7 = in.x7, y1 = in.y1, y2 = in.y2, y3 = in.y3, y4 = in.y4, y5 = in.y5, y6 = in.y6;
    const V y7 = in.y7, y8 = in.y8, y9 = in.y9, y10 = in.y10, y11 = in.y11, y12 = in.y12;
    const V y13 = in.y13, y14 = in.y14, y15 = in.y15, y16 = in.y16, y17 = in.y17, y18 = in.y18;
    const V y19 = in.y19, y20 = in.y20, y21 = in.y21;
    const V t2 = y12 & y15;
    const V t3 = y3 & y6;
    const V t4 = t3 ^ t2;
    const V t5 = y4 & x7;
    const V t6 = t5 ^ t2;
    const V t7 = y13 & y16;
    const V t8 = y5 & y1;
    const V t9 = t8 ^ t7;
    const V t10 = y2 & y7;
    const V t11 = t10 ^ t7;
    const V t12 = y9 & y11;
    const V t13 = y14 & y17;
    const V t14 = t13 ^ t12;
    const V t15 = y8 & y10;
    const V t16 = t15 ^ t12;
    const V t17 = t4 ^ t14;
    const V t18 = t6 ^ t16;
    const V t19 = t9 ^ t14;
    const V t20 = t11 ^ t16;
    const V t21 = t17 ^ y20;
    const V t22 = t18 ^ y19;
    const V t23 = t19 ^ y21;
    const V t24 = t20 ^ y18;

    const V t25 = t21 ^ t22;
    const V t26 = t21 & t23;
    const V t27 = t24 ^ t26;
    const V t28 = t25 & t27;
    const V t29 = t28 ^ t22;
    const V t30 = t23 ^ t24;
    const V t31 = t22 ^ t26;
    const V t32 = t31 & t30;
    const V t33 = t32 ^ t24;
    const V t34 = t23 ^ t33;
    const V t35 = t27 ^ t33;
    const V t36 = t24 & t35;
    const V t37 = t36 ^ t34;
    const V t38 = t27 ^ t36;
    const V t39 = t29 & t38;
    const V t40 = t25 ^ t39;

    const V t41 = t40 ^ t37;
    const V t42 = t29 ^ t33;
    const V t43 = t29 ^ t40;
    const V t44 = t33 ^ t37;
    const V t45 = t42 ^ t41;
    const V z0 = t44 & y15;
    const V z1 = t37 & y6;
    const V z2 = t33 & x7;
    const V z3 = t43 & y16;
    const V z4 = t40 & y1;
    const V z5 = t29 & y7;
    const V z6 = t42 & y11;
    const V z7 = t45 & y17;
    const V z8 = t41 & y10;
    const V z9 = t44 & y12;
    const V z10 = t37 & y3;
    const V z11 = t33 & y4;
    const V z12 = t43 & y13;
    const V z13 = t40 & y5;
    const V z14 = t29 & y2;
    const V z15 = t42 & y9;
    const V z16 = t45 & y14;
    const V z17 = t41 & y8;

    return {z0, z1, z2, z3, z4, z5, z6, z7, z8, z9, z10, z11, z12, z13, z14, z15, z16, z17};
}

// x0 is the top bit.
template <typename V> void SubBytesLinear(TSlices<V>& q)
{
    const V x0 = q.bit[7], x1 = q.bit[6], x2 = q.bit[5], x3 = q.bit[4];
    const V x4 = q.bit[3], x5 = q.bit[2], x6 = q.bit[1], x7 = q.bit[0];

    // Top linear layer.
    const V y14 = x3 ^ x5;
    const V y13 = x0 ^ x6;
    const V y9 = x0 ^ x3;
    const V y8 = x0 ^ x5;
    const V t0 = x1 ^ x2;
    const V y1 = t0 ^ x7;
    const V y4 = y1 ^ x3;
    const V y12 = y13 ^ y14;
    const V y2 = y1 ^ x0;
    const V y5 = y1 ^ x6;
    const V y3 = y5 ^ y8;
    const V t1 = x4 ^ y12;
    const V y15 = t1 ^ x5;
    const V y20 = t1 ^ x1;
    const V y6 = y15 ^ x7;
    const V y10 = y15 ^ t0;
    const V y11 = y20 ^ y9;
    const V y7 = x7 ^ y11;
    const V y17 = y10 ^ y11;
    const V y19 = y10 ^ y8;
    const V y16 = t0 ^ y11;
    const V y21 = y13 ^ y16;
    const V y18 = x0 ^ y16;

    const TSBoxProducts<V> p =
        SBoxInversion<V>({x7,  y1,  y2,  y3,  y4,  y5,  y6,  y7,  y8,  y9,  y10,
                          y11, y12, y13, y14, y15, y16, y17, y18, y19, y20, y21});
    const V z0 = p.z0, z1 = p.z1, z2 = p.z2, z3 = p.z3, z4 = p.z4, z5 = p.z5, z6 = p.z6;
    const V z7 = p.z7, z8 = p.z8, z9 = p.z9, z10 = p.z10, z11 = p.z11, z12 = p.z12;
    const V z13 = p.z13, z14 = p.z14, z15 = p.z15, z16 = p.z16, z17 = p.z17;

    // Bottom linear layer.
    const V t46 = z15 ^ z16;
    const V t47 = z10 ^ z11;
    const V t48 = z5 ^ z13;
    const V t49 = z9 ^ z10;
    const V t50 = z2 ^ z12;
    const V t51 = z2 ^ z5;
    const V t52 = z7 ^ z8;
    const V t53 = z0 ^ z3;
    const V t54 = z6 ^ z7;
    const V t55 = z16 ^ z17;
    const V t56 = z12 ^ t48;
    const V t57 = t50 ^ t53;
    const V t58 = z4 ^ t46;
    const V t59 = z3 ^ t54;
    const V t60 = t46 ^ t57;
    const V t61 = z14 ^ t57;
    const V t62 = t52 ^ t58;
    const V t63 = t49 ^ t58;
    const V t64 = z4 ^ t59;
    const V t65 = t61 ^ t62;
    const V t66 = z1 ^ t63;
    const V s0 = t59 ^ t63;
    const V s6 = t56 ^ t62;
    const V s7 = t48 ^ t60;
    const V t67 = t64 ^ t65;
    const V s3 = t53 ^ t66;
    const V s4 = t51 ^ t66;
    const V s5 = t47 ^ t65;
    const V s1 = t64 ^ s3;
    const V s2 = t55 ^ t67;

    q = {{s7, s6, s5, s4, s3, s2, s1, s0}};
}

// With the constant already removed by the round key, the inverse S-box is the inversion of
// L(x), where L is the inverse of the affine map's linear part (bit i of L(x) is bits i + 2,
// i + 5 and i + 7 of x, mod 8); and the inversion is L after SubBytesLinear. So it is
// SubBytesLinear's middle between its top layer after L and L after its bottom layer, each
// composed into one layer of fewer XORs (found with Paar's greedy method, by program, and
// checked by the known answers and the differential tests against the reference).
template <typename V> void InvSubBytesLinear(TSlices<V>& q)
{
    const V b0 = q.bit[0], b1 = q.bit[1], b2 = q.bit[2], b3 = q.bit[3];
    const V b4 = q.bit[4], b5 = q.bit[5], b6 = q.bit[6], b7 = q.bit[7];

    // Top layer after L.
    const V u0 = b4 ^ b6;
    const V u1 = b0 ^ b1;
    const V u2 = b3 ^ b4;
    const V u3 = b3 ^ b6;
    const V u4 = u0 ^ u1;
    const V u5 = b2 ^ b7;
    const V u6 = u1 ^ u3;
    const V u7 = b7 ^ u0;
    const V u8 = b5 ^ u0;
    const V u9 = b6 ^ b7;
    const TSBoxProducts<V> p = SBoxInversion<V>({
        b5 ^ u5,      // x7
        b0 ^ u2,      // y1
        u6,           // y2
        b4 ^ b7,      // y3
        u4,           // y4
        u0,           // y5
        u7,           // y6
        b5 ^ u4,      // y7
        u9,           // y8
        u2,           // y9
        b0 ^ b7 ^ u3, // y10
        u4 ^ u5,      // y11
        u1 ^ u9,      // y12
        u1 ^ u2,      // y13
        b3 ^ u7,      // y14
        b2 ^ u8,      // y15
        b1 ^ b5 ^ u3, // y16
        b1 ^ b2 ^ u2, // y17
        b5 ^ u2,      // y18
        b0 ^ b3,      // y19
        u5 ^ u6,      // y20
        b0 ^ u8,      // y21
    });

    // L after the bottom layer.
    const V w0 = p.z6 ^ p.z15;
    const V w1 = p.z12 ^ w0;
    const V w2 = p.z13 ^ w1;
    const V w3 = p.z16 ^ w2;
    const V w4 = p.z3 ^ p.z8;
    const V w5 = p.z1 ^ p.z4;
    const V w6 = p.z2 ^ p.z10;
    const V w7 = p.z0 ^ p.z5;
    const V w8 = p.z11 ^ p.z17;
    const V w9 = p.z14 ^ w6;
    const V w10 = p.z8 ^ w3;
    const V w11 = w4 ^ w9;
    const V w12 = w5 ^ w11;
    const V w13 = p.z4 ^ p.z7;
    q.bit[0] = p.z9 ^ p.z15 ^ w8;
    q.bit[1] = p.z3 ^ w3 ^ w13;
    q.bit[2] = w5 ^ w7 ^ w10;
    q.bit[3] = w2 ^ w6 ^ w7 ^ w8 ^ w13;
    q.bit[4] = p.z0 ^ p.z2 ^ w10;
    q.bit[5] = p.z11 ^ p.z16 ^ w1 ^ w12;
    q.bit[6] = p.z9 ^ p.z13 ^ p.z17 ^ w0 ^ w12;
    q.bit[7] = p.z5 ^ w3 ^ w4;
}

template <typename V> void ShiftRows(TSlices<V>& q)
{
    for (V& x : q.bit)
        x = x.RotateLaneBytesLeft();
}

template <typename V> void InvShiftRows(TSlices<V>& q)
{
    for (V& x : q.bit)
        x = x.RotateLaneBytesRight();
}

// Each byte times x in GF(2^8) modulo 0x11B.
template <typename V> TSlices<V> XTime(const TSlices<V>& a)
{
    return {{a.bit[7], a.bit[0] ^ a.bit[7], a.bit[1], a.bit[2] ^ a.bit[7], a.bit[3] ^ a.bit[7],
             a.bit[4], a.bit[5], a.bit[6]}};
}

// Row r becomes 2 a[r] + 3 a[r+1] + a[r+2] + a[r+3] = 2 (a[r] + a[r+1]) + a[r+1] + (a[r+2] +
// a[r+3]): rows are lanes, so a[r+1] is the vector with its lanes turned by one.
template <typename V> void MixColumns(TSlices<V>& q)
{
    TSlices<V> next;
    TSlices<V> pair;
    for (std::size_t i = 0; i < 8; ++i) {
        next.bit[i] = q.bit[i].RotateLanes1();
        pair.bit[i] = q.bit[i] ^ next.bit[i];
    }
    const TSlices<V> doubled = XTime(pair);
    for (std::size_t i = 0; i < 8; ++i)
        q.bit[i] = doubled.bit[i] ^ next.bit[i] ^ pair.bit[i].RotateLanes2();
}

// The inverse column polynomial {0B}x^3 + {0D}x^2 + {09}x + {0E} is MixColumns' times
// {04}x^2 + {05}: first a[r] becomes 5 a[r] + 4 a[r+2] = a[r] + 4 (a[r] + a[r+2]).
template <typename V> void InvMixColumns(TSlices<V>& q)
{
    TSlices<V> opposite;
    for (std::size_t i = 0; i < 8; ++i)
        opposite.bit[i] = q.bit[i] ^ q.bit[i].RotateLanes2();
    const TSlices<V> quadrupled = XTime(XTime(opposite));
    for (std::size_t i = 0; i < 8; ++i)
        q.bit[i] = q.bit[i] ^ quadrupled.bit[i];
    MixColumns(q);
}

template <typename V> void EncryptSlices(TSlices<V>& q, const TSlicedKeys<V>& keys)
{
    AddRoundKey(q, keys.round[0]);
    for (std::size_t r = 1; r <= 13; ++r) {
        SubBytesLinear(q);
        ShiftRows(q);
        MixColumns(q);
        AddRoundKey(q, keys.round[r]);
    }
    SubBytesLinear(q);
    ShiftRows(q);
    AddRoundKey(q, keys.round[14]);
}

template <typename V> void DecryptSlices(TSlices<V>& q, const TSlicedKeys<V>& keys)
{
    AddRoundKey(q, keys.round[0]);
    for (std::size_t r = 1; r <= 13; ++r) {
        InvShiftRows(q);
        InvSubBytesLinear(q);
        AddRoundKey(q, keys.round[r]);
        InvMixColumns(q);
    }
    InvShiftRows(q);
    InvSubBytesLinear(q);
    AddRoundKey(q, keys.round[14]);
}

// One pass over eight blocks: all eight are read before any is written, so out may be in.
template <typename V, bool kDecrypt>
void RunPass(const std::uint8_t* in, std::uint8_t* out, TSlices<V>& q, const TSlicedKeys<V>& keys)
{
    LoadBlocks(q, in);
    if constexpr (kDecrypt)
        DecryptSlices(q, keys);
    else
        EncryptSlices(q, keys);
    StoreBlocks(out, q);
}

// Blocks of 16 bytes from in to out, eight per pass; out may be in, or lie before it.
template <typename V, bool kDecrypt>
void RunBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
               const TAESExpandedKey& schedule)
{
    if (blocks == 0)
        return;
    TSecret<TSlicedKeys<V>> keys;
    if constexpr (kDecrypt)
        SliceDecryptionKeys(*keys, schedule);
    else
        SliceEncryptionKeys(*keys, schedule);
    TSlices<V> q;
    TWipeOnExit wipeSlices(q);

    std::size_t i = 0;
    for (; i + kBlocksPerPass <= blocks; i += kBlocksPerPass)
        RunPass<V, kDecrypt>(in + 16 * i, out + 16 * i, q, *keys);
    const std::size_t rest = blocks - i;
    if (rest == 0)
        return;
    // The last one to seven blocks go through a zero-filled pass of their own.
    std::uint8_t tail[kPassBytes] = {};
    TWipeOnExit wipeTail(tail);
    std::memcpy(tail, in + 16 * i, 16 * rest);
    RunPass<V, kDecrypt>(tail, tail, q, *keys);
    std::memcpy(out + 16 * i, tail, 16 * rest);
}

} // namespace selvanor::simd
