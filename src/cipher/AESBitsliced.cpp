// SPDX-License-Identifier: GPL-3.0-or-later
// Bitsliced AES-256 in portable C++: four blocks per pass in eight 64-bit words.
//
// Constant-time: every step is a fixed sequence of word operations; nothing indexes memory or
// branches on the key or the data. The reference path in AES.cpp is not constant-time.
//
// Layout. A pass loads four blocks as sixteen little-endian column words, spreads them so that
// each 64-bit word holds bytes of the same column parity, and transposes 8x8 bit squares (Ortho)
// so that slice i holds bit i of all 64 bytes. Within a slice, bit 16 * row + 4 * column + block
// belongs to that row and column of that block: a row is a 16-bit lane, which makes ShiftRows a
// permutation inside each lane and MixColumns a combination of rotations by whole lanes.
#include "cipher/AESBitsliced.h"

#include "platform/system/SecureWipe.h"

#include <array>
#include <cstring>

namespace selvanor {

namespace {

using TSlices = std::array<std::uint64_t, 8>;

// The fifteen round keys, each repeated for the four blocks and bitsliced. Wipe after use.
struct TBitslicedKeys
{
    std::array<TSlices, 15> round;
};

constexpr std::size_t kBlocksPerPass = 4;
constexpr std::size_t kPassBytes = 16 * kBlocksPerPass;

std::uint32_t LoadLittleEndian(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void StoreLittleEndian(std::uint8_t* p, std::uint32_t w)
{
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

// The four column words of one block to two words: q0 takes columns 0 and 2, q1 columns 1 and
// 3, each row's two bytes side by side in a 16-bit lane.
void InterleaveIn(std::uint64_t& q0, std::uint64_t& q1, const std::uint32_t* w)
{
    std::uint64_t x[4];
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint64_t v = w[i];
        v = (v | v << 16) & 0x0000FFFF0000FFFFull;
        v = (v | v << 8) & 0x00FF00FF00FF00FFull;
        x[i] = v;
    }
    q0 = x[0] | x[2] << 8;
    q1 = x[1] | x[3] << 8;
}

void InterleaveOut(std::uint32_t* w, std::uint64_t q0, std::uint64_t q1)
{
    std::uint64_t x[4] = {q0 & 0x00FF00FF00FF00FFull, q1 & 0x00FF00FF00FF00FFull,
                          (q0 >> 8) & 0x00FF00FF00FF00FFull, (q1 >> 8) & 0x00FF00FF00FF00FFull};
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint64_t v = (x[i] | x[i] >> 8) & 0x0000FFFF0000FFFFull;
        w[i] = static_cast<std::uint32_t>(v) | static_cast<std::uint32_t>(v >> 16);
    }
}

// Exchanges the bits selected by low in y with the bits selected by high in x, shift apart.
void SwapBits(std::uint64_t& x, std::uint64_t& y, std::uint64_t low, std::uint64_t high, int shift)
{
    const std::uint64_t a = x;
    const std::uint64_t b = y;
    x = (a & low) | ((b & low) << shift);
    y = ((a & high) >> shift) | (b & high);
}

// Transposes the 8x8 bit square at each byte position of the eight words. Its own inverse.
void Ortho(TSlices& q)
{
    static constexpr std::size_t kSecondPairs[] = {0, 1, 4, 5};
    for (std::size_t i = 0; i < 8; i += 2)
        SwapBits(q[i], q[i + 1], 0x5555555555555555ull, 0xAAAAAAAAAAAAAAAAull, 1);
    for (const std::size_t i : kSecondPairs)
        SwapBits(q[i], q[i + 2], 0x3333333333333333ull, 0xCCCCCCCCCCCCCCCCull, 2);
    for (std::size_t i = 0; i < 4; ++i)
        SwapBits(q[i], q[i + 4], 0x0F0F0F0F0F0F0F0Full, 0xF0F0F0F0F0F0F0F0ull, 4);
}

// Sixteen column words, four per block, to slices.
void Bitslice(TSlices& q, const std::uint32_t* w)
{
    for (std::size_t b = 0; b < kBlocksPerPass; ++b)
        InterleaveIn(q[b], q[b + 4], w + 4 * b);
    Ortho(q);
}

void Unbitslice(std::uint32_t* w, TSlices& q)
{
    Ortho(q);
    for (std::size_t b = 0; b < kBlocksPerPass; ++b)
        InterleaveOut(w + 4 * b, q[b], q[b + 4]);
}

void MakeBitslicedKeys(TBitslicedKeys& keys, const TAESExpandedKey& schedule)
{
    std::uint32_t w[16];
    TWipeOnExit wipeWords(w);
    for (std::size_t r = 0; r <= 14; ++r) {
        // The schedule keeps row 0 in bits 31..24; the loaded column words keep it in bits 7..0.
        for (std::size_t c = 0; c < 4; ++c) {
            const std::uint32_t v = schedule[4 * r + c];
            const std::uint32_t swapped =
                (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
            for (std::size_t b = 0; b < kBlocksPerPass; ++b)
                w[4 * b + c] = swapped;
        }
        Bitslice(keys.round[r], w);
    }
}

void AddRoundKey(TSlices& q, const TSlices& key)
{
    for (std::size_t i = 0; i < 8; ++i)
        q[i] ^= key[i];
}

// The S-box as the 113-gate circuit of Boyar and Peralta ("A new combinational logic
// minimization technique with applications to cryptology", 2009): the inversion in GF(2^8)
// with the affine map folded into its linear layers. x0 is the top bit, s7 the bottom one.
void SubBytes(TSlices& q)
{
    const std::uint64_t x0 = q[7], x1 = q[6], x2 = q[5], x3 = q[4];
    const std::uint64_t x4 = q[3], x5 = q[2], x6 = q[1], x7 = q[0];

    // Top linear layer.
    const std::uint64_t y14 = x3 ^ x5;
    const std::uint64_t y13 = x0 ^ x6;
    const std::uint64_t y9 = x0 ^ x3;
    const std::uint64_t y8 = x0 ^ x5;
    const std::uint64_t t0 = x1 ^ x2;
    const std::uint64_t y1 = t0 ^ x7;
    const std::uint64_t y4 = y1 ^ x3;
    const std::uint64_t y12 = y13 ^ y14;
    const std::uint64_t y2 = y1 ^ x0;
    const std::uint64_t y5 = y1 ^ x6;
    const std::uint64_t y3 = y5 ^ y8;
    const std::uint64_t t1 = x4 ^ y12;
    const std::uint64_t y15 = t1 ^ x5;
    const std::uint64_t y20 = t1 ^ x1;
    const std::uint64_t y6 = y15 ^ x7;
    const std::uint64_t y10 = y15 ^ t0;
    const std::uint64_t y11 = y20 ^ y9;
    const std::uint64_t y7 = x7 ^ y11;
    const std::uint64_t y17 = y10 ^ y11;
    const std::uint64_t y19 = y10 ^ y8;
    const std::uint64_t y16 = t0 ^ y11;
    const std::uint64_t y21 = y13 ^ y16;
    const std::uint64_t y18 = x0 ^ y16;

    // Non-linear middle: the inversion.
    const std::uint64_t t2 = y12 & y15;
    const std::uint64_t t3 = y3 & y6;
    const std::uint64_t t4 = t3 ^ t2;
    const std::uint64_t t5 = y4 & x7;
    const std::uint64_t t6 = t5 ^ t2;
    const std::uint64_t t7 = y13 & y16;
    const std::uint64_t t8 = y5 & y1;
    const std::uint64_t t9 = t8 ^ t7;
    const std::uint64_t t10 = y2 & y7;
    const std::uint64_t t11 = t10 ^ t7;
    const std::uint64_t t12 = y9 & y11;
    const std::uint64_t t13 = y14 & y17;
    const std::uint64_t t14 = t13 ^ t12;
    const std::uint64_t t15 = y8 & y10;
    const std::uint64_t t16 = t15 ^ t12;
    const std::uint64_t t17 = t4 ^ t14;
    const std::uint64_t t18 = t6 ^ t16;
    const std::uint64_t t19 = t9 ^ t14;
    const std::uint64_t t20 = t11 ^ t16;
    const std::uint64_t t21 = t17 ^ y20;
    const std::uint64_t t22 = t18 ^ y19;
    const std::uint64_t t23 = t19 ^ y21;
    const std::uint64_t t24 = t20 ^ y18;

    const std::uint64_t t25 = t21 ^ t22;
    const std::uint64_t t26 = t21 & t23;
    const std::uint64_t t27 = t24 ^ t26;
    const std::uint64_t t28 = t25 & t27;
    const std::uint64_t t29 = t28 ^ t22;
    const std::uint64_t t30 = t23 ^ t24;
    const std::uint64_t t31 = t22 ^ t26;
    const std::uint64_t t32 = t31 & t30;
    const std::uint64_t t33 = t32 ^ t24;
    const std::uint64_t t34 = t23 ^ t33;
    const std::uint64_t t35 = t27 ^ t33;
    const std::uint64_t t36 = t24 & t35;
    const std::uint64_t t37 = t36 ^ t34;
    const std::uint64_t t38 = t27 ^ t36;
    const std::uint64_t t39 = t29 & t38;
    const std::uint64_t t40 = t25 ^ t39;

    const std::uint64_t t41 = t40 ^ t37;
    const std::uint64_t t42 = t29 ^ t33;
    const std::uint64_t t43 = t29 ^ t40;
    const std::uint64_t t44 = t33 ^ t37;
    const std::uint64_t t45 = t42 ^ t41;
    const std::uint64_t z0 = t44 & y15;
    const std::uint64_t z1 = t37 & y6;
    const std::uint64_t z2 = t33 & x7;
    const std::uint64_t z3 = t43 & y16;
    const std::uint64_t z4 = t40 & y1;
    const std::uint64_t z5 = t29 & y7;
    const std::uint64_t z6 = t42 & y11;
    const std::uint64_t z7 = t45 & y17;
    const std::uint64_t z8 = t41 & y10;
    const std::uint64_t z9 = t44 & y12;
    const std::uint64_t z10 = t37 & y3;
    const std::uint64_t z11 = t33 & y4;
    const std::uint64_t z12 = t43 & y13;
    const std::uint64_t z13 = t40 & y5;
    const std::uint64_t z14 = t29 & y2;
    const std::uint64_t z15 = t42 & y9;
    const std::uint64_t z16 = t45 & y14;
    const std::uint64_t z17 = t41 & y8;

    // Bottom linear layer, with the affine constant 0x63 as the three negations.
    const std::uint64_t t46 = z15 ^ z16;
    const std::uint64_t t47 = z10 ^ z11;
    const std::uint64_t t48 = z5 ^ z13;
    const std::uint64_t t49 = z9 ^ z10;
    const std::uint64_t t50 = z2 ^ z12;
    const std::uint64_t t51 = z2 ^ z5;
    const std::uint64_t t52 = z7 ^ z8;
    const std::uint64_t t53 = z0 ^ z3;
    const std::uint64_t t54 = z6 ^ z7;
    const std::uint64_t t55 = z16 ^ z17;
    const std::uint64_t t56 = z12 ^ t48;
    const std::uint64_t t57 = t50 ^ t53;
    const std::uint64_t t58 = z4 ^ t46;
    const std::uint64_t t59 = z3 ^ t54;
    const std::uint64_t t60 = t46 ^ t57;
    const std::uint64_t t61 = z14 ^ t57;
    const std::uint64_t t62 = t52 ^ t58;
    const std::uint64_t t63 = t49 ^ t58;
    const std::uint64_t t64 = z4 ^ t59;
    const std::uint64_t t65 = t61 ^ t62;
    const std::uint64_t t66 = z1 ^ t63;
    const std::uint64_t s0 = t59 ^ t63;
    const std::uint64_t s6 = t56 ^ ~t62;
    const std::uint64_t s7 = t48 ^ ~t60;
    const std::uint64_t t67 = t64 ^ t65;
    const std::uint64_t s3 = t53 ^ t66;
    const std::uint64_t s4 = t51 ^ t66;
    const std::uint64_t s5 = t47 ^ t65;
    const std::uint64_t s1 = t64 ^ ~s3;
    const std::uint64_t s2 = t55 ^ ~t67;

    q = {s7, s6, s5, s4, s3, s2, s1, s0};
}

// The inverse S-box's own affine step, x -> L^-1(x) ^ 0x05 (FIPS-197 5.3.2): bit i of the result
// is bits i+2, i+5 and i+7 of x, plus bits 0 and 2 of 0x05.
void InverseAffine(TSlices& q)
{
    const TSlices x = q;
    for (std::size_t i = 0; i < 8; ++i)
        q[i] = x[(i + 2) % 8] ^ x[(i + 5) % 8] ^ x[(i + 7) % 8];
    q[0] = ~q[0];
    q[2] = ~q[2];
}

// InvSubBytes through the S-box: with f the step above, f(SubBytes(y)) is the inverse of y in
// GF(2^8), and the inverse S-box is that inversion applied to f(x).
void InvSubBytes(TSlices& q)
{
    InverseAffine(q);
    SubBytes(q);
    InverseAffine(q);
}

// Row 0 stays; row 1 turns left by one column (four bits), row 2 by two, row 3 by three.
std::uint64_t ShiftRowsSlice(std::uint64_t x)
{
    return (x & 0x000000000000FFFFull) | ((x & 0x00000000FFF00000ull) >> 4) |
           ((x & 0x00000000000F0000ull) << 12) | ((x & 0x0000FF0000000000ull) >> 8) |
           ((x & 0x000000FF00000000ull) << 8) | ((x & 0xF000000000000000ull) >> 12) |
           ((x & 0x0FFF000000000000ull) << 4);
}

std::uint64_t InvShiftRowsSlice(std::uint64_t x)
{
    return (x & 0x000000000000FFFFull) | ((x & 0x000000000FFF0000ull) << 4) |
           ((x & 0x00000000F0000000ull) >> 12) | ((x & 0x0000FF0000000000ull) >> 8) |
           ((x & 0x000000FF00000000ull) << 8) | ((x & 0x000F000000000000ull) << 12) |
           ((x & 0xFFF0000000000000ull) >> 4);
}

void ShiftRows(TSlices& q)
{
    for (auto& x : q)
        x = ShiftRowsSlice(x);
}

void InvShiftRows(TSlices& q)
{
    for (auto& x : q)
        x = InvShiftRowsSlice(x);
}

// Moves row r + 1 of every column to row r: rows are 16-bit lanes.
std::uint64_t NextRow(std::uint64_t x)
{
    return x >> 16 | x << 48;
}

std::uint64_t RowAfterNext(std::uint64_t x)
{
    return x >> 32 | x << 32;
}

// Each byte times x in GF(2^8) modulo 0x11B.
TSlices XTime(const TSlices& a)
{
    return {a[7], a[0] ^ a[7], a[1], a[2] ^ a[7], a[3] ^ a[7], a[4], a[5], a[6]};
}

// Row r becomes 2 a[r] + 3 a[r+1] + a[r+2] + a[r+3] = 2 (a[r] + a[r+1]) + a[r+1] + (a[r+2] +
// a[r+3]).
void MixColumns(TSlices& q)
{
    TSlices next;
    TSlices pair;
    for (std::size_t i = 0; i < 8; ++i) {
        next[i] = NextRow(q[i]);
        pair[i] = q[i] ^ next[i];
    }
    const TSlices doubled = XTime(pair);
    for (std::size_t i = 0; i < 8; ++i)
        q[i] = doubled[i] ^ next[i] ^ RowAfterNext(pair[i]);
}

// The inverse column polynomial {0B}x^3 + {0D}x^2 + {09}x + {0E} is MixColumns' times
// {04}x^2 + {05}: first a[r] becomes 5 a[r] + 4 a[r+2] = a[r] + 4 (a[r] + a[r+2]).
void InvMixColumns(TSlices& q)
{
    TSlices opposite;
    for (std::size_t i = 0; i < 8; ++i)
        opposite[i] = q[i] ^ RowAfterNext(q[i]);
    const TSlices quadrupled = XTime(XTime(opposite));
    for (std::size_t i = 0; i < 8; ++i)
        q[i] ^= quadrupled[i];
    MixColumns(q);
}

void EncryptSlices(TSlices& q, const TBitslicedKeys& keys)
{
    AddRoundKey(q, keys.round[0]);
    for (std::size_t r = 1; r <= 13; ++r) {
        SubBytes(q);
        ShiftRows(q);
        MixColumns(q);
        AddRoundKey(q, keys.round[r]);
    }
    SubBytes(q);
    ShiftRows(q);
    AddRoundKey(q, keys.round[14]);
}

void DecryptSlices(TSlices& q, const TBitslicedKeys& keys)
{
    AddRoundKey(q, keys.round[14]);
    for (std::size_t r = 13; r >= 1; --r) {
        InvShiftRows(q);
        InvSubBytes(q);
        AddRoundKey(q, keys.round[r]);
        InvMixColumns(q);
    }
    InvShiftRows(q);
    InvSubBytes(q);
    AddRoundKey(q, keys.round[0]);
}

// One pass over four blocks: in and out may be the same bytes.
template <bool kDecrypt>
void RunPass(const std::uint8_t* in, std::uint8_t* out, TSlices& q, std::uint32_t (&w)[16],
             const TBitslicedKeys& keys)
{
    for (std::size_t i = 0; i < 16; ++i)
        w[i] = LoadLittleEndian(in + 4 * i);
    Bitslice(q, w);
    if constexpr (kDecrypt)
        DecryptSlices(q, keys);
    else
        EncryptSlices(q, keys);
    Unbitslice(w, q);
    for (std::size_t i = 0; i < 16; ++i)
        StoreLittleEndian(out + 4 * i, w[i]);
}

template <bool kDecrypt>
void RunBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
               const TAESExpandedKey& schedule)
{
    if (blocks == 0)
        return;
    TSecret<TBitslicedKeys> keys;
    MakeBitslicedKeys(*keys, schedule);
    TSlices q;
    TWipeOnExit wipeSlices(q);
    std::uint32_t w[16];
    TWipeOnExit wipeWords(w);

    std::size_t i = 0;
    // Each pass reads its four blocks before writing any, so out may lie on or before in.
    for (; i + kBlocksPerPass <= blocks; i += kBlocksPerPass)
        RunPass<kDecrypt>(in + 16 * i, out + 16 * i, q, w, *keys);
    const std::size_t rest = blocks - i;
    if (rest == 0)
        return;
    // The last one to three blocks go through a zero-filled pass of their own.
    std::uint8_t tail[kPassBytes] = {};
    TWipeOnExit wipeTail(tail);
    std::memcpy(tail, in + 16 * i, 16 * rest);
    RunPass<kDecrypt>(tail, tail, q, w, *keys);
    std::memcpy(out + 16 * i, tail, 16 * rest);
}

// SubWord through the S-box circuit: the word's four bytes go in as bytes of one block of an
// otherwise zero pass, and come back out in the same places.
std::uint32_t SubWordBitsliced(std::uint32_t word)
{
    std::uint32_t w[16] = {word};
    TWipeOnExit wipeWords(w);
    TSlices q;
    TWipeOnExit wipeSlices(q);
    Bitslice(q, w);
    SubBytes(q);
    Unbitslice(w, q);
    return w[0];
}

} // namespace

void ExpandAESKeyBitsliced(TAESExpandedKey& schedule, const TAESKey& key)
{
    ExpandAESKeyWith(schedule, key, SubWordBitsliced);
}

void EncryptAESBlocksBitsliced(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                               const TAESExpandedKey& schedule)
{
    RunBlocks<false>(in, out, blocks, schedule);
}

void DecryptAESBlocksBitsliced(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                               const TAESExpandedKey& schedule)
{
    RunBlocks<true>(in, out, blocks, schedule);
}

} // namespace selvanor
