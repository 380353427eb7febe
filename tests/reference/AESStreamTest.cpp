// SPDX-License-Identifier: GPL-3.0-or-later
// The cipher's block-by-block stream form: each read becomes one zero-filled block, written
// whole; stream errors pass through and the working block is wiped on every path.
#include "reference/AESStream.h"

#include "TestData.h"
#include "platform/Errors.h"
#include "platform/system/WipeRecorder.h"
#include "reference/MemoryStream.h"
#include "reference/ScriptedStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace selvanor {
namespace {

using test::ToHex;

class AESStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TAESKey key;
        for (int i = 0; i < 32; ++i)
            key[i] = static_cast<std::uint8_t>(0xA0 + i);
        ExpandAESKey(schedule, key);
    }

    // The piece of up to 16 bytes, zero-filled to a block, through the block routine.
    template <void (*Transform)(TAESBlock&, const TAESExpandedKey&)>
    std::string Block(const std::string& piece) const
    {
        TAESBlock block{};
        std::memcpy(block.data(), piece.data(), piece.size());
        Transform(block, schedule);
        return std::string(reinterpret_cast<const char*>(block.data()), block.size());
    }

    std::string EncryptBlock(const std::string& piece) const
    {
        return Block<EncryptAESBlock>(piece);
    }

    std::string DecryptBlock(const std::string& piece) const
    {
        return Block<DecryptAESBlock>(piece);
    }

    TAESExpandedKey schedule;
};

struct TStreamCase
{
    const char* name;
    std::size_t sourceBytes;
    std::deque<std::int64_t> readCounts;
    std::vector<std::pair<std::size_t, std::size_t>> pieces; // (offset, length) of each block
    int expectedReads;
};

TEST_F(AESStreamTest, ReadsBecomeZeroFilledBlocks)
{
    const std::vector<TStreamCase> cases = {
        {"empty source makes one read", 0, {}, {}, 1},
        {"one byte", 1, {}, {{0, 1}}, 2},
        {"exactly one block", 16, {}, {{0, 16}}, 2},
        {"seventeen bytes", 17, {}, {{0, 16}, {16, 1}}, 3},
        {"short read in the middle", 21, {5, 16}, {{0, 5}, {5, 16}}, 3},
        {"negative count ends like zero", 40, {16, -1}, {{0, 16}}, 2},
        {"zero count ends the loop", 40, {0}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string data;
        for (std::size_t i = 0; i < c.sourceBytes; ++i)
            data += static_cast<char>(i * 31 + 1);
        std::string expected;
        for (const auto& [offset, length] : c.pieces)
            expected += EncryptBlock(data.substr(offset, length));

        test::TScriptedStream source(data, c.readCounts);
        test::TScriptedStream destination;
        EncryptAESStream(source, destination, schedule);
        EXPECT_EQ(ToHex(destination.written), ToHex(expected));
        EXPECT_EQ(source.readCalls, c.expectedReads);
    }
}

TEST_F(AESStreamTest, DecryptionZeroFillsTrailingPiece)
{
    std::string data(20, '\0');
    for (int i = 0; i < 20; ++i)
        data[i] = static_cast<char>(200 - i);
    test::TScriptedStream source(data, {});
    test::TScriptedStream destination;
    DecryptAESStream(source, destination, schedule);
    EXPECT_EQ(ToHex(destination.written),
              ToHex(DecryptBlock(data.substr(0, 16)) + DecryptBlock(data.substr(16))));
}

TEST_F(AESStreamTest, SeventeenBytesRoundTripWithZeroTail)
{
    const std::string text = "diecisiete bytes!";
    TMemoryStream plain, sealed, opened;
    plain.WriteBuffer(text.data(), 17);
    plain.SetPosition(0);
    EncryptAESStream(plain, sealed, schedule);
    ASSERT_EQ(sealed.Size(), 32);
    sealed.SetPosition(0);
    DecryptAESStream(sealed, opened, schedule);
    const std::string result(reinterpret_cast<const char*>(opened.Memory()), opened.Size());
    EXPECT_EQ(result, text + std::string(15, '\0'));
}

TEST_F(AESStreamTest, WrongKeyDecryptsSameNumberOfBlocksWithoutError)
{
    TMemoryStream plain, sealed, opened;
    const std::string text(50, 'a');
    plain.WriteBuffer(text.data(), 50);
    plain.SetPosition(0);
    EncryptAESStream(plain, sealed, schedule);
    sealed.SetPosition(0);
    TAESExpandedKey wrong;
    ExpandAESKey(wrong, TAESKey{});
    EXPECT_NO_THROW(DecryptAESStream(sealed, opened, wrong));
    EXPECT_EQ(opened.Size(), 64);
    EXPECT_NE(std::memcmp(opened.Memory(), text.data(), 16), 0);
}

TEST_F(AESStreamTest, FailedWriteKeepsEarlierBlocksAndSourcePosition)
{
    const std::string data(48, 'z');
    test::TScriptedStream source(data, {});
    test::TScriptedStream destination;
    destination.acceptedBytes = 20; // the first block, then only 4 bytes of the second
    EXPECT_THROW(EncryptAESStream(source, destination, schedule), EWriteError);
    EXPECT_EQ(destination.written.substr(0, 16), EncryptBlock(data.substr(0, 16)));
    EXPECT_EQ(source.readPosition, 32);
}

TEST_F(AESStreamTest, WorkingBlockIsWipedAlsoWhenTheWriteFails)
{
    // Two blocks of ciphertext; the destination refuses the second decrypted block.
    const std::string plain = std::string("bloque uno claro") + "bloque dos claro";
    const std::string sealed =
        EncryptBlock(plain.substr(0, 16)) + EncryptBlock(plain.substr(16, 16));
    for (const std::int64_t accepted : {std::int64_t{64}, std::int64_t{20}}) {
        SCOPED_TRACE(accepted);
        test::TWipeRecorder recorder;
        test::TScriptedStream source(sealed, {});
        test::TScriptedStream destination;
        destination.acceptedBytes = accepted;
        if (accepted < 32)
            EXPECT_THROW(DecryptAESStream(source, destination, schedule), EWriteError);
        else
            DecryptAESStream(source, destination, schedule);
        EXPECT_GE(recorder.wipes.size(), 1u);
        EXPECT_TRUE(recorder.AllEndedZero());
        if (accepted < 32) {
            EXPECT_EQ(recorder.CountHolding(plain.substr(16, 16)), 1)
                << "the block that could not be written held the opened text";
        }
    }
}

} // namespace
} // namespace selvanor
