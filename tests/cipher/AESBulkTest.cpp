// SPDX-License-Identifier: GPL-3.0-or-later
#include "cipher/AESBulk.h"
#include "reference/AESStream.h"

#include "TestData.h"
#include "cipher/AESPath.h"
#include "reference/MemoryStream.h"
#include "reference/StringStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace selvanor {
namespace {

using test::FromHex;
using test::ToHex;

std::string RandomBytes(std::mt19937& random, std::size_t count)
{
    std::string bytes(count, '\0');
    for (auto& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

TAESExpandedKey RandomSchedule(std::mt19937& random)
{
    TAESKey key;
    for (auto& b : key)
        b = static_cast<std::uint8_t>(random());
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, key);
    return schedule;
}

// What the reference stream routines write, from the two in-memory stream kinds.
std::string EncryptThroughStreams(const std::string& bytes, const TAESExpandedKey& schedule)
{
    TStringStream source(bytes);
    TMemoryStream destination;
    EncryptAESStream(source, destination, schedule);
    return std::string(reinterpret_cast<const char*>(destination.Memory()), destination.Size());
}

std::string DecryptThroughStreams(const std::string& bytes, const TAESExpandedKey& schedule)
{
    TMemoryStream source;
    source.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    source.SetPosition(0);
    TStringStream destination;
    DecryptAESStream(source, destination, schedule);
    return destination.DataString();
}

std::string EncryptInBulk(const std::string& bytes, const TAESExpandedKey& schedule)
{
    std::string out(AESBlockBytes(bytes.size()), '\x5A');
    EncryptAESBytes(bytes.data(), bytes.size(), out.data(), schedule);
    return out;
}

std::string DecryptInBulk(const std::string& bytes, const TAESExpandedKey& schedule)
{
    std::string out(AESBlockBytes(bytes.size()), '\x5A');
    DecryptAESBytes(bytes.data(), bytes.size(), out.data(), schedule);
    return out;
}

// Every test runs once per path, with that path forced; a path the processor lacks is skipped.
class AESBulkTest : public ::testing::TestWithParam<TAESPath>
{
protected:
    void SetUp() override
    {
        if (!ForceAESPath(GetParam()))
            GTEST_SKIP() << "this processor has no " << AESPathName(GetParam());
    }
    void TearDown() override { ResetAESPath(); }
};

TEST_P(AESBulkTest, StandardVectorsUnderGroupReversedKey)
{
    for (const auto& v : test::ReadVectorFile("aes256_ecb.vec")) {
        SCOPED_TRACE(v["Plaintext"]);
        const std::string standardKey = FromHex(v["Key"]);
        TAESKey key;
        for (int i = 0; i < 32; ++i)
            key[i] = static_cast<std::uint8_t>(standardKey[(i / 4) * 4 + 3 - i % 4]);
        TAESExpandedKey schedule;
        ExpandAESKeyOnActivePath(schedule, key);
        // Nine copies of the block, so that the wide loops and the single-block tail both see it.
        std::string blocks;
        for (int i = 0; i < 9; ++i)
            blocks += FromHex(v["Plaintext"]);
        std::string expected;
        for (int i = 0; i < 9; ++i)
            expected += FromHex(v["Ciphertext"]);
        EXPECT_EQ(ToHex(EncryptInBulk(blocks, schedule)), ToHex(expected));
        EXPECT_EQ(ToHex(DecryptInBulk(expected, schedule)), ToHex(blocks));
    }
}

// The path's own key expansion against the tables that define it: keys with every byte alike,
// a counting key, each single set bit (so every bit position reaches each SubWord) and random
// keys, which between them feed every byte value through the S-box.
TEST_P(AESBulkTest, KeyExpansionWritesTheReferenceSchedule)
{
    std::vector<TAESKey> keys;
    for (const std::uint8_t fill : {0x00, 0xFF, 0x63, 0x80}) {
        TAESKey key;
        key.fill(fill);
        keys.push_back(key);
    }
    TAESKey counting;
    for (int i = 0; i < 32; ++i)
        counting[i] = static_cast<std::uint8_t>(i);
    keys.push_back(counting);
    for (int bit = 0; bit < 256; ++bit) {
        TAESKey key{};
        key[bit / 8] = static_cast<std::uint8_t>(1u << (bit % 8));
        keys.push_back(key);
    }
    std::mt19937 random(15);
    for (int i = 0; i < 500; ++i) {
        TAESKey key;
        for (auto& b : key)
            b = static_cast<std::uint8_t>(random());
        keys.push_back(key);
    }
    for (const TAESKey& key : keys) {
        TAESExpandedKey expected;
        ExpandAESKey(expected, key);
        TAESExpandedKey schedule;
        schedule.fill(0xA5A5A5A5u);
        ExpandAESKeyOnActivePath(schedule, key);
        ASSERT_EQ(schedule, expected) << "key " << ToHex(std::string(key.begin(), key.end()));
    }
}

TEST_P(AESBulkTest, EveryShortLengthMatchesTheStreamRoutines)
{
    std::mt19937 random(300);
    for (std::size_t length = 0; length <= 300; ++length) {
        SCOPED_TRACE(length);
        const TAESExpandedKey schedule = RandomSchedule(random);
        const std::string bytes = RandomBytes(random, length);
        ASSERT_EQ(ToHex(EncryptInBulk(bytes, schedule)),
                  ToHex(EncryptThroughStreams(bytes, schedule)));
        ASSERT_EQ(ToHex(DecryptInBulk(bytes, schedule)),
                  ToHex(DecryptThroughStreams(bytes, schedule)));
    }
}

// Long runs under random keys, with what the stream routines write for them worked out once
// for all paths: the reference is slow.
struct TLongRun
{
    TAESExpandedKey schedule;
    std::string bytes;
    std::string encrypted; // by EncryptAESStream
    std::string decrypted; // by DecryptAESStream, of bytes
};

const std::vector<TLongRun>& LongRuns()
{
    static const std::vector<TLongRun> runs = [] {
        std::mt19937 random(1 << 20);
        std::uniform_int_distribution<std::size_t> lengths(301, 1 << 20);
        std::vector<TLongRun> made;
        for (const std::size_t length : {lengths(random), lengths(random)}) {
            TLongRun run;
            run.schedule = RandomSchedule(random);
            run.bytes = RandomBytes(random, length);
            run.encrypted = EncryptThroughStreams(run.bytes, run.schedule);
            run.decrypted = DecryptThroughStreams(run.bytes, run.schedule);
            made.push_back(std::move(run));
        }
        return made;
    }();
    return runs;
}

TEST_P(AESBulkTest, RandomLongLengthsMatchTheStreamRoutines)
{
    for (const TLongRun& run : LongRuns()) {
        SCOPED_TRACE(run.bytes.size());
        // Whole-string comparisons: a megabyte of hex in a failure message helps nobody.
        EXPECT_TRUE(EncryptInBulk(run.bytes, run.schedule) == run.encrypted);
        EXPECT_TRUE(DecryptInBulk(run.bytes, run.schedule) == run.decrypted);
    }
}

struct TOverlapCase
{
    std::size_t bytes;
    std::size_t shift; // out lies this many bytes before in
};

TEST_P(AESBulkTest, InPlaceAndShiftedBackMatchSeparateBuffers)
{
    std::mt19937 random(4);
    const TAESExpandedKey schedule = RandomSchedule(random);
    const std::vector<TOverlapCase> cases = {
        {1, 0},   {16, 0},  {17, 0},  {127, 0},  {128, 0},  {129, 0},   {513, 0},   {2000, 0},
        {1, 4},   {16, 4},  {20, 4},  {127, 4},  {128, 4},  {513, 4},   {1029, 4},  {2000, 4},
        {64, 16}, {96, 48}, {520, 3}, {1024, 1}, {4096, 4}, {4100, 15}, {5000, 16}, {3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytes << " bytes, out " << c.shift << " before");
        const std::string bytes = RandomBytes(random, c.bytes);
        const std::size_t room = std::max(c.shift + c.bytes, AESBlockBytes(c.bytes));
        std::string buffer(room, '\0');

        std::memcpy(buffer.data() + c.shift, bytes.data(), c.bytes);
        EncryptAESBytes(buffer.data() + c.shift, c.bytes, buffer.data(), schedule);
        const std::string sealed = EncryptInBulk(bytes, schedule);
        EXPECT_EQ(ToHex(buffer.substr(0, sealed.size())), ToHex(sealed));

        std::memcpy(buffer.data() + c.shift, bytes.data(), c.bytes);
        DecryptAESBytes(buffer.data() + c.shift, c.bytes, buffer.data(), schedule);
        const std::string opened = DecryptInBulk(bytes, schedule);
        EXPECT_EQ(ToHex(buffer.substr(0, opened.size())), ToHex(opened));
    }
}

TEST_P(AESBulkTest, ScheduleIsOnlyReadAndServesBothDirections)
{
    std::mt19937 random(5);
    const TAESExpandedKey schedule = RandomSchedule(random);
    const TAESExpandedKey before = schedule;
    const std::string bytes = RandomBytes(random, 16 * 45);
    EXPECT_EQ(DecryptInBulk(EncryptInBulk(bytes, schedule), schedule), bytes);
    EXPECT_EQ(schedule, before);
}

TEST_P(AESBulkTest, NoBlocksWritesNothing)
{
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, TAESKey{});
    std::uint8_t out[16];
    std::memset(out, 0x77, sizeof out);
    EncryptAESBytes(out, 0, out, schedule);
    DecryptAESBlocks(out, out, 0, schedule);
    for (const auto b : out)
        EXPECT_EQ(b, 0x77);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, AESBulkTest, ::testing::ValuesIn(kAESPaths),
                         [](const ::testing::TestParamInfo<TAESPath>& pathInfo) {
                             return std::string(AESPathName(pathInfo.param));
                         });

} // namespace
} // namespace selvanor
