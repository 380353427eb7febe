// SPDX-License-Identifier: GPL-3.0-or-later
// The AES-256 block cipher (FIPS-197, 14 rounds); its block-by-block stream form is in
// reference/AESStream.h.
//
// One difference from FIPS-197 is part of the cipher's definition: ExpandAESKey reads each group
// of four key bytes least significant byte first, so under key K this computes standard AES-256
// under K', the key with every group of four bytes reversed. Sealed messages depend on it.
//
// This is the reference implementation: byte-wise table lookups and log/antilog GF(2^8)
// products. It is NOT constant-time: its lookups are indexed by key- and data-dependent bytes,
// and GFMul branches on zero operands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace selvanor {

using TAESKey = std::array<std::uint8_t, 32>;
// w[4r + c] is the round-key word of round r for column c; bits 31..24 go with row 0.
using TAESExpandedKey = std::array<std::uint32_t, 60>;
// Byte index = row + 4 * column.
using TAESBlock = std::array<std::uint8_t, 16>;

extern const std::array<std::uint8_t, 256> SBox;
extern const std::array<std::uint8_t, 256> InvSBox;
// 0xE5 to the power i in GF(2^8) modulo 0x11B; entry 255 is 1 again.
extern const std::array<std::uint8_t, 256> AntilogTable;
// Discrete logarithm to the base 0xE5; entry 1 is 255 (the last power written), entry 0 unused.
extern const std::array<std::uint8_t, 256> LogTable;

std::uint8_t GFMul(std::uint8_t a, std::uint8_t b);
std::uint32_t SubWord(std::uint32_t w);
std::uint32_t RotWord(std::uint32_t w);
std::uint32_t Rcon(int n);

void ExpandAESKey(TAESExpandedKey& schedule, const TAESKey& key);

// The key schedule's recurrence, with the key's words read least significant byte first and
// subWord the S-box over a word: the table in ExpandAESKey, the circuit in the constant-time
// expansion. Rcon depends on the position only, never on the key.
template <typename TSubWord>
void ExpandAESKeyWith(TAESExpandedKey& schedule, const TAESKey& key, TSubWord subWord)
{
    for (std::size_t i = 0; i < 8; ++i) {
        schedule[i] = static_cast<std::uint32_t>(key[4 * i]) |
                      static_cast<std::uint32_t>(key[4 * i + 1]) << 8 |
                      static_cast<std::uint32_t>(key[4 * i + 2]) << 16 |
                      static_cast<std::uint32_t>(key[4 * i + 3]) << 24;
    }
    for (std::size_t i = 8; i < 60; ++i) {
        std::uint32_t t = schedule[i - 1];
        if (i % 8 == 0)
            t = subWord(RotWord(t)) ^ Rcon(static_cast<int>(i / 8));
        else if (i % 8 == 4)
            t = subWord(t);
        schedule[i] = schedule[i - 8] ^ t;
    }
}

void AddRoundKey(TAESBlock& block, const TAESExpandedKey& schedule, int round);
void SubBytes(TAESBlock& block);
void ShiftRows(TAESBlock& block);
void MixColumns(TAESBlock& block);
void InvSubBytes(TAESBlock& block);
void InvShiftRows(TAESBlock& block);
void InvMixColumns(TAESBlock& block);

void EncryptAESBlock(TAESBlock& block, const TAESExpandedKey& schedule);
void DecryptAESBlock(TAESBlock& block, const TAESExpandedKey& schedule);

} // namespace selvanor
