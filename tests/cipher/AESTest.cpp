// SPDX-License-Identifier: GPL-3.0-or-later
#include "cipher/AES.h"

#include "TestData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace selvanor {
namespace {

using test::FromHex;
using test::ToHex;

// The key that makes ExpandAESKey compute the standard's AES-256 under standardKey:
// every group of four bytes reversed.
TAESKey GroupReversed(const std::string& standardKey)
{
    TAESKey key{};
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<std::uint8_t>(standardKey[(i / 4) * 4 + 3 - i % 4]);
    return key;
}

TAESBlock ToBlock(const std::string& bytes)
{
    TAESBlock block{};
    std::memcpy(block.data(), bytes.data(), 16);
    return block;
}

std::string ToString(const TAESBlock& block)
{
    return std::string(reinterpret_cast<const char*>(block.data()), block.size());
}

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1, by shifting and adding.
std::uint8_t SlowGFMul(std::uint8_t a, std::uint8_t b)
{
    std::uint8_t product = 0;
    while (b != 0) {
        if (b & 1)
            product ^= a;
        a = static_cast<std::uint8_t>((a & 0x80) ? (a << 1) ^ 0x1B : a << 1);
        b >>= 1;
    }
    return product;
}

TEST(AESKnownAnswers, StandardVectorsUnderGroupReversedKey)
{
    const auto vectors = test::ReadVectorFile("aes256_ecb.vec");
    ASSERT_EQ(vectors.size(), 5u);
    for (const auto& v : vectors) {
        SCOPED_TRACE(v["Plaintext"]);
        TAESExpandedKey schedule;
        ExpandAESKey(schedule, GroupReversed(FromHex(v["Key"])));
        TAESBlock block = ToBlock(FromHex(v["Plaintext"]));
        EncryptAESBlock(block, schedule);
        EXPECT_EQ(ToHex(ToString(block)), v["Ciphertext"]);
        DecryptAESBlock(block, schedule);
        EXPECT_EQ(ToHex(ToString(block)), v["Plaintext"]);
    }
}

TEST(AESKnownAnswers, PrintedOrderKeyGivesAnotherBlock)
{
    const auto v = test::ReadVectorFile("aes256_ecb.vec").front();
    const std::string printed = FromHex(v["Key"]);
    TAESKey key{};
    std::memcpy(key.data(), printed.data(), 32);
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, key);
    TAESBlock block = ToBlock(FromHex(v["Plaintext"]));
    EncryptAESBlock(block, schedule);
    EXPECT_NE(ToHex(ToString(block)), v["Ciphertext"]);
}

TEST(AESTables, FixedEntries)
{
    EXPECT_EQ(SBox[0], 0x63);
    EXPECT_EQ(InvSBox[0], 0x52);
    EXPECT_EQ(AntilogTable[0], 1);
    EXPECT_EQ(AntilogTable[1], 0xE5);
    EXPECT_EQ(AntilogTable[255], 1);
    EXPECT_EQ(LogTable[1], 255);
    EXPECT_EQ(LogTable[2], 200);
    EXPECT_EQ(LogTable[3], 8);
    EXPECT_EQ(LogTable[0], 0);
}

TEST(AESTables, InverseSBoxUndoesSBoxAndLogUndoesAntilog)
{
    for (int x = 0; x < 256; ++x) {
        EXPECT_EQ(InvSBox[SBox[x]], x);
        if (x >= 1 && x <= 254) {
            EXPECT_EQ(LogTable[AntilogTable[x]], x);
        }
    }
}

TEST(AESGFMul, AgreesWithShiftAndXorForAllPairs)
{
    EXPECT_EQ(GFMul(0x57, 0x83), 0xC1);
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const auto x = static_cast<std::uint8_t>(a), y = static_cast<std::uint8_t>(b);
            ASSERT_EQ(GFMul(x, y), SlowGFMul(x, y)) << a << " * " << b;
        }
    }
}

TEST(AESKeySchedule, RconDoublesFromOne)
{
    const std::uint32_t expected[] = {0x01000000, 0x02000000, 0x04000000, 0x08000000,
                                      0x10000000, 0x20000000, 0x40000000};
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(Rcon(n), expected[n - 1]) << n;
}

TEST(AESKeySchedule, WordHelpers)
{
    EXPECT_EQ(RotWord(0x09CF4F3C), 0xCF4F3C09u); // FIPS-197 A.1, i = 8
    EXPECT_EQ(SubWord(0xCF4F3C09), 0x8A84EB01u);
}

TEST(AESKeySchedule, FirstWordsReadKeyLittleEndian)
{
    TAESKey key;
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<std::uint8_t>(i + 1);
    const TAESKey before = key;
    TAESExpandedKey schedule;
    schedule.fill(0xDEADBEEF);
    ExpandAESKey(schedule, key);
    EXPECT_EQ(schedule[0], 0x04030201u);
    EXPECT_EQ(schedule[7], 0x201F1E1Du);
    EXPECT_EQ(key, before);
    for (const auto word : schedule)
        EXPECT_NE(word, 0xDEADBEEFu);
}

TEST(AESKeySchedule, MatchesStandardExpansionUnderGroupReversedKey)
{
    // FIPS-197 Appendix A.3: the schedule words of the standard's key, w[8] and w[59].
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, GroupReversed(FromHex("603deb1015ca71be2b73aef0857d7781"
                                                 "1f352c073b6108d72d9810a30914dff4")));
    EXPECT_EQ(schedule[0], 0x603deb10u);
    EXPECT_EQ(schedule[8], 0x9ba35411u);
    EXPECT_EQ(schedule[59], 0x706c631eu);
}

TEST(AESBlock, ZeroKeyRoundTripsAndScheduleIsOnlyRead)
{
    TAESKey key{};
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, key);
    const TAESExpandedKey before = schedule;
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        TAESBlock block;
        for (auto& b : block)
            b = static_cast<std::uint8_t>(random());
        const TAESBlock plain = block;
        EncryptAESBlock(block, schedule);
        EXPECT_NE(block, plain);
        DecryptAESBlock(block, schedule);
        EXPECT_EQ(block, plain);
    }
    EXPECT_EQ(schedule, before);
}

TEST(AESBlock, RoundStepsUndoEachOther)
{
    TAESBlock block;
    for (int i = 0; i < 16; ++i)
        block[i] = static_cast<std::uint8_t>(i * 17 + 5);
    const TAESBlock original = block;
    ShiftRows(block);
    EXPECT_EQ(block[1], original[5]);  // row 1 moves one place towards column 0
    EXPECT_EQ(block[2], original[10]); // row 2 two places
    EXPECT_EQ(block[3], original[15]); // row 3 three places
    EXPECT_EQ(block[0], original[0]);
    InvShiftRows(block);
    EXPECT_EQ(block, original);
    MixColumns(block);
    InvMixColumns(block);
    EXPECT_EQ(block, original);
    SubBytes(block);
    InvSubBytes(block);
    EXPECT_EQ(block, original);
}

TEST(AESBlock, MixColumnsKnownColumn)
{
    // The usual worked example: column db 13 53 45 becomes 8e 4d a1 bc.
    TAESBlock block{};
    block[0] = 0xdb, block[1] = 0x13, block[2] = 0x53, block[3] = 0x45;
    MixColumns(block);
    EXPECT_EQ(block[0], 0x8e);
    EXPECT_EQ(block[1], 0x4d);
    EXPECT_EQ(block[2], 0xa1);
    EXPECT_EQ(block[3], 0xbc);
}

} // namespace
} // namespace selvanor
