// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/TextSealing.h"
#include "reference/Base64Stream.h"

#include "StepByStepSealing.h"
#include "TestData.h"
#include "cipher/AES.h"
#include "cipher/AESBulk.h"
#include "cipher/AESPath.h"
#include "platform/Errors.h"
#include "platform/system/WipeRecorder.h"
#include "reference/MemoryStream.h"
#include "reference/StringStream.h"
#include "sealing/ArmourPath.h"
#include "sealing/Base64.h"
#include "sealing/OpeningErrors.h"
#include "sealing/SealedFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

namespace selvanor {
namespace {

// The sealed bytes behind an armoured text.
std::string Unarmour(const std::string& armoured)
{
    TMemoryStream bytes;
    Base64Decode(armoured, bytes);
    return std::string(reinterpret_cast<const char*>(bytes.Memory()), bytes.Size());
}

std::string Armour(const std::string& sealed)
{
    return Base64Encode(sealed.data(), static_cast<std::int32_t>(sealed.size()));
}

std::string WithHeader(std::string sealed, std::int32_t length)
{
    const auto u = static_cast<std::uint32_t>(length);
    for (int i = 0; i < 4; ++i)
        sealed[i] = static_cast<char>(u >> (8 * i));
    return sealed;
}

struct TPaths
{
    TAESPath cipher;
    TArmourPath armour;
};

std::vector<TPaths> EveryPairOfPaths()
{
    std::vector<TPaths> pairs;
    for (const TAESPath cipher : kAESPaths)
        for (const TArmourPath armour : kArmourPaths)
            pairs.push_back({cipher, armour});
    return pairs;
}

// Every test runs once per pair of cipher and armour paths, with both forced; a pair the
// processor lacks is skipped.
class TextSealingTest : public ::testing::TestWithParam<TPaths>
{
protected:
    void SetUp() override
    {
        if (!ForceAESPath(GetParam().cipher) || !ForceArmourPath(GetParam().armour))
            GTEST_SKIP() << "this processor lacks " << AESPathName(GetParam().cipher) << " or "
                         << ArmourPathName(GetParam().armour);
    }
    void TearDown() override
    {
        ResetAESPath();
        ResetArmourPath();
    }
};

TEST_P(TextSealingTest, KnownAnswersFromAnIndependentImplementation)
{
    const auto vectors = test::ReadVectorFile("sealed_messages.vec");
    ASSERT_EQ(vectors.size(), 8u);
    for (const auto& v : vectors) {
        const std::string keyText = test::FromHex(v["KeyText"]);
        const std::string text = test::FromHex(v["Text"]);
        SCOPED_TRACE(v["KeyText"]);
        const std::string armoured = test::WrapArmour(v["Armour"]);
        EXPECT_EQ(EncriptarTexto(text, keyText), armoured);
        EXPECT_EQ(DesencriptarTexto(armoured, keyText), text);
    }
}

struct TSizeCase
{
    std::size_t textBytes;
    std::size_t sealedBytes;
    std::size_t armouredChars;
    std::size_t pads;
};

TEST_P(TextSealingTest, SizesOfSealedMessages)
{
    const std::vector<TSizeCase> cases = {
        {0, 4, 10, 2},   {1, 20, 30, 1},     {16, 20, 30, 1},    {17, 36, 50, 0},
        {32, 36, 50, 0}, {33, 52, 76, 2},    {48, 52, 76, 2},    {49, 68, 96, 1},
        {64, 68, 96, 1}, {385, 404, 558, 1}, {392, 404, 558, 1}, {400, 404, 558, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textBytes);
        const std::string armoured = EncriptarTexto(std::string(c.textBytes, 'm'), "clave");
        EXPECT_EQ(armoured.size(), c.armouredChars);
        EXPECT_EQ(Unarmour(armoured).size(), c.sealedBytes);
        const std::string chars = armoured.substr(0, armoured.size() - 2);
        EXPECT_EQ(chars.size() - 1 - chars.find_last_not_of('='), c.pads);
    }
}

TEST_P(TextSealingTest, HeaderIsLengthInClear)
{
    const std::string sealed = Unarmour(EncriptarTexto(std::string(392, 'x'), "k"));
    EXPECT_EQ(test::ToHex(sealed.substr(0, 4)), "88010000");
}

TEST_P(TextSealingTest, EmptyTextSealsToHeaderOnly)
{
    EXPECT_EQ(EncriptarTexto("", "cualquier clave"), "AAAAAA==\r\n");
    EXPECT_EQ(DesencriptarTexto("AAAAAA==\r\n", "otra clave"), "");
}

TEST_P(TextSealingTest, RoundTripsEveryLengthAndByte)
{
    std::mt19937 random(11);
    for (std::size_t length = 0; length <= 100; ++length) {
        std::string text(length, '\0');
        for (auto& c : text)
            c = static_cast<char>(random());
        const std::string armoured = EncriptarTexto(text, "pa\xF1o13/12/2025");
        EXPECT_EQ(DesencriptarTexto(armoured, "pa\xF1o13/12/2025"), text) << length;
        EXPECT_EQ(DesencriptarTexto(armoured.substr(0, armoured.size() - 2), "pa\xF1o13/12/2025"),
                  text);
    }
    const std::string lines = "L\xEDnea uno\r\nL\xEDnea dos \x80\xFF\r\n";
    EXPECT_EQ(DesencriptarTexto(EncriptarTexto(lines, " "), " "), lines);
}

TEST_P(TextSealingTest, SealingIsDeterministicAndEqualBlocksShow)
{
    const std::string text(32, 'A');
    const std::string first = EncriptarTexto(text, "k");
    EXPECT_EQ(first, EncriptarTexto(text, "k"));
    const std::string sealed = Unarmour(first);
    EXPECT_EQ(sealed.substr(4, 16), sealed.substr(20, 16));
}

TEST_P(TextSealingTest, OnlyFirst32KeyTextBytesCount)
{
    const std::string key32 = "0123456789abcdef0123456789abcdef";
    const std::string armoured = EncriptarTexto("secreto", key32);
    EXPECT_EQ(DesencriptarTexto(armoured, key32 + "13/12/2025"), "secreto");
    EXPECT_EQ(EncriptarTexto("secreto", key32 + "otra cosa"), armoured);
    EXPECT_EQ(EncriptarTexto("secreto", "corta"),
              EncriptarTexto("secreto", std::string("corta\0\0\0", 8)));
    EXPECT_NE(EncriptarTexto("secreto", "corta"), EncriptarTexto("secreto", "cortb"));
}

// Sealing zero-fills the last block, so a wrong key shows in the bytes after the text wherever
// the length leaves some; a length that is a multiple of 16 leaves none and opens as before.
TEST_P(TextSealingTest, WrongKeyIsRefusedWhereverTheLastBlockHasRoomAfterTheText)
{
    for (std::size_t length = 1; length <= 48; ++length) {
        SCOPED_TRACE(length);
        std::string text(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        const std::string armoured = EncriptarTexto(text, "buena");
        EXPECT_EQ(DesencriptarTexto(armoured, "buena"), test::OpenStepByStep(armoured, "buena"));
        if (length % 16 == 0) {
            const std::string opened = DesencriptarTexto(armoured, "mala");
            EXPECT_EQ(opened, test::OpenStepByStep(armoured, "mala"));
            EXPECT_NE(opened, text);
            continue;
        }
        try {
            DesencriptarTexto(armoured, "mala");
            ADD_FAILURE() << "opened under the wrong key";
        } catch (const EKeyMismatch& e) {
            EXPECT_EQ(e.Fault(), TSealingFault::KeyMismatch);
        }
    }
}

// The share of wrong keys caught, over random texts of 1 to 400 bytes and random key texts: every
// length but the multiples of 16 has 1 to 15 bytes after the text, each of which a wrong key
// leaves zero one time in 256, so about 15 in 16 are caught.
TEST(TextSealing, ShareOfWrongKeysCaught)
{
    std::mt19937 random(24);
    std::uniform_int_distribution<int> byte(0, 255);
    constexpr int kTrials = 10000;
    int caught = 0;
    int multiplesOf16 = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        std::string text(std::uniform_int_distribution<std::size_t>(1, 400)(random), '\0');
        for (char& c : text)
            c = static_cast<char>(byte(random));
        std::string key(32, '\0');
        for (char& c : key)
            c = static_cast<char>(byte(random));
        std::string wrong = key;
        wrong[static_cast<std::size_t>(byte(random)) % 32] ^=
            static_cast<char>(1 + byte(random) % 255);
        multiplesOf16 += text.size() % 16 == 0 ? 1 : 0;
        try {
            DesencriptarTexto(EncriptarTexto(text, key), wrong);
        } catch (const EKeyMismatch&) {
            ++caught;
        }
    }
    std::printf("wrong keys caught: %d of %d (%d texts of a multiple of 16 bytes)\n", caught,
                kTrials, multiplesOf16);
    // Every one with bytes after the text is caught, but for those a wrong key leaves zero.
    EXPECT_LE(caught, kTrials - multiplesOf16);
    EXPECT_GE(caught, kTrials - multiplesOf16 - 60);
}
TEST_P(TextSealingTest, OpeningErrors)
{
    const std::vector<std::pair<const char*, std::string>> unreadable = {
        {"empty", ""},        {"white space only", "  \r\n"}, {"rejected armour", "AAAAAA==!"},
        {"one byte", "AA=="}, {"two bytes", "AAA="},          {"three bytes", "AAAA"},
    };
    for (const auto& [name, armoured] : unreadable) {
        SCOPED_TRACE(name);
        try {
            DesencriptarTexto(armoured, "k");
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error");
        }
    }
}

// What a message whose header or blocks were altered opens to: sealing writes a header of the
// text's length and whole blocks that hold it, zero after the text.
struct TAlteredCase
{
    const char* name;
    std::string sealed;
    enum
    {
        Opens,
        Damaged,
        Mismatch
    } outcome;
    std::string opened;
};

TEST_P(TextSealingTest, AlteredMessages)
{
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789"; // 36 bytes, 3 blocks
    const std::string sealed = Unarmour(EncriptarTexto(text, "k"));
    std::vector<TAlteredCase> cases = {
        {"as sealed", sealed, TAlteredCase::Opens, text},
        // A length that needs fewer blocks than there are would open to the text cut short.
        {"header 0", WithHeader(sealed, 0), TAlteredCase::Damaged, ""},
        {"header of whole blocks", WithHeader(sealed, 32), TAlteredCase::Damaged, ""},
        {"header cutting a block", WithHeader(sealed, 5), TAlteredCase::Damaged, ""},
        // Within the last block the format cannot tell: the zero fill shows, or the zero check
        // catches text bytes; nothing past the blocks is made up.
        {"header of every block", WithHeader(sealed, 48), TAlteredCase::Opens,
         text + std::string(12, '\0')},
        {"header cutting the last block", WithHeader(sealed, 33), TAlteredCase::Mismatch, ""},
        {"header 37", WithHeader(sealed, 37), TAlteredCase::Opens, text + std::string(1, '\0')},
        {"header -1", WithHeader(sealed, -1), TAlteredCase::Damaged, ""},
        {"header -7", WithHeader(sealed, -7), TAlteredCase::Damaged, ""},
        {"header INT_MIN", WithHeader(sealed, INT32_MIN), TAlteredCase::Damaged, ""},
        {"header past the blocks", WithHeader(sealed, 49), TAlteredCase::Damaged, ""},
        {"header 1000", WithHeader(sealed, 1000), TAlteredCase::Damaged, ""},
        {"header INT_MAX", WithHeader(sealed, INT32_MAX), TAlteredCase::Damaged, ""},
        // Sealing writes no block after the ones the length needs.
        {"an extra block", sealed + sealed.substr(4, 16), TAlteredCase::Damaged, ""},
        {"header only, no blocks", WithHeader(sealed.substr(0, 4), 0), TAlteredCase::Opens, ""},
        {"header 1 without blocks", WithHeader(sealed.substr(0, 4), 1), TAlteredCase::Damaged, ""},
    };
    // A 304-byte text seals to 19 blocks: a header edited to a length of 16 to 18 blocks, or of
    // 20, is refused, not opened cut short or taken for a wrong password.
    const std::string sealed304 = Unarmour(EncriptarTexto(std::string(304, 'm'), "k"));
    for (const std::int32_t length : {256, 272, 288, 320})
        cases.push_back(
            {"304 bytes, header edited", WithHeader(sealed304, length), TAlteredCase::Damaged, ""});
    // A message cut short by 1 to 16 bytes: a lost last armour line, a block cut.
    for (std::size_t cut = 1; cut <= 16; ++cut)
        cases.push_back(
            {"cut short", sealed.substr(0, sealed.size() - cut), TAlteredCase::Damaged, ""});
    for (const TAlteredCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.sealed.size()) + " bytes");
        try {
            const std::string opened = DesencriptarTexto(Armour(c.sealed), "k");
            EXPECT_EQ(c.outcome, TAlteredCase::Opens);
            EXPECT_EQ(opened, c.opened);
        } catch (const EDamagedMessage& e) {
            EXPECT_EQ(c.outcome, TAlteredCase::Damaged);
            EXPECT_EQ(e.Fault(), TSealingFault::Damaged);
        } catch (const EKeyMismatch&) {
            EXPECT_EQ(c.outcome, TAlteredCase::Mismatch);
        }
    }
}

// The key buffer and key schedule that a key text gives, as bytes.
struct TKeyMaterial
{
    std::string key;
    std::string schedule;
};

TKeyMaterial KeyMaterialOf(const std::string& keyText)
{
    TAESKey key{};
    std::memcpy(key.data(), keyText.data(), std::min(keyText.size(), key.size()));
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, key);
    return {std::string(reinterpret_cast<const char*>(key.data()), key.size()),
            std::string(reinterpret_cast<const char*>(schedule.data()), sizeof schedule)};
}

struct TWipeCase
{
    const char* name;
    std::function<void(const std::string& keyText)> call;
};

TEST(TextSealing, KeyBufferAndScheduleAreWipedOnEveryPath)
{
    const std::string keyText = "una clave de prueba, 29 bytes"; // zero-filled to 32
    const TKeyMaterial material = KeyMaterialOf(keyText);
    const std::string text = "un mensaje que cabe en dos bloques";
    const std::string armoured = EncriptarTexto(text, keyText);
    const std::string damaged = Armour(WithHeader(Unarmour(armoured), 1000));
    const std::string otherKeys = EncriptarTexto(text, "otra clave");

    // The cipher may wipe copies of the key of its own; sealing and opening must wipe their key
    // buffer on top of those. (The schedule starts with the key's bytes, so only a wipe of the
    // key alone counts as one of the key.)
    int cipherKeyWipes = 0;
    {
        test::TWipeRecorder recorder;
        TAESKey key;
        std::memcpy(key.data(), material.key.data(), key.size());
        TAESExpandedKey schedule;
        ExpandAESKeyOnActivePath(schedule, key);
        cipherKeyWipes = recorder.CountExactly(material.key);
    }

    const std::vector<TWipeCase> cases = {
        {"sealing", [&](const std::string& k) { EXPECT_EQ(EncriptarTexto(text, k), armoured); }},
        {"opening", [&](const std::string& k) { EXPECT_EQ(DesencriptarTexto(armoured, k), text); }},
        {"opening empty armour",
         [](const std::string& k) { EXPECT_THROW(DesencriptarTexto("", k), EReadError); }},
        {"opening rejected armour",
         [](const std::string& k) { EXPECT_THROW(DesencriptarTexto("AAAA!", k), EReadError); }},
        {"opening a cut header",
         [](const std::string& k) { EXPECT_THROW(DesencriptarTexto("AAA=", k), EReadError); }},
        {"opening a length past the blocks",
         [&](const std::string& k) { EXPECT_THROW(DesencriptarTexto(damaged, k), EError); }},
        {"opening under another key",
         [&](const std::string& k) {
             EXPECT_THROW(DesencriptarTexto(otherKeys, k), EKeyMismatch);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TWipeRecorder recorder;
        c.call(keyText);
        EXPECT_GE(recorder.CountExactly(material.key), cipherKeyWipes + 1) << "the key buffer";
        EXPECT_GE(recorder.CountHolding(material.schedule), 1) << "the key schedule";
        EXPECT_TRUE(recorder.AllEndedZero());
    }
}

// What a wrong key deciphers is still text under some key: a refusal wipes it before it goes.
TEST(TextSealing, RefusedOpeningWipesWhatItDeciphered)
{
    const std::string text = "un mensaje que cabe en dos bloques";
    const std::string armoured = EncriptarTexto(text, "buena");
    std::string deciphered;
    {
        // The blocks as the wrong key deciphers them, the zero fill's place included.
        const std::string sealed = Unarmour(armoured);
        TAESKey key{};
        std::memcpy(key.data(), "mala", 4);
        TAESExpandedKey schedule;
        ExpandAESKey(schedule, key);
        deciphered.assign(sealed.size() - 4, '\0');
        DecryptAESBytes(sealed.data() + 4, sealed.size() - 4, deciphered.data(), schedule);
    }
    test::TWipeRecorder recorder;
    EXPECT_THROW(DesencriptarTexto(armoured, "mala"), EKeyMismatch);
    EXPECT_GE(recorder.CountHolding(deciphered), 1);
    EXPECT_TRUE(recorder.AllEndedZero());
}

TEST_P(TextSealingTest, TooLargeTextIsRefused)
{
    // A view over memory that is never read: the size check comes first.
    const char byte = 'x';
    const std::string_view huge(&byte, static_cast<std::size_t>(kMaxSealedTextBytes) + 1);
    EXPECT_THROW(EncriptarTexto(huge, "k"), EMessageTooLarge);
}

TEST_P(TextSealingTest, EveryShortLengthMatchesTheStepByStepRoute)
{
    std::mt19937 random(21);
    for (std::size_t length = 0; length <= 300; ++length) {
        SCOPED_TRACE(length);
        std::string text(length, '\0');
        for (auto& c : text)
            c = static_cast<char>(random());
        const std::string keytext(random() % 40, static_cast<char>(random()));
        const std::string armoured = EncriptarTexto(text, keytext);
        ASSERT_EQ(armoured, test::SealStepByStep(text, keytext));
        ASSERT_EQ(test::ToHex(DesencriptarTexto(armoured, keytext)),
                  test::ToHex(test::OpenStepByStep(armoured, keytext)));
        // Under another key text the blocks decipher to other bytes: refused where the last
        // block has room after the text, the step-by-step bytes where it has none.
        const std::string other = "x" + keytext;
        const bool sameKey = (keytext + std::string(32, '\0')).substr(0, 32) ==
                             (other + std::string(32, '\0')).substr(0, 32);
        if (length % 16 == 0 || sameKey) {
            ASSERT_EQ(test::ToHex(DesencriptarTexto(armoured, other)),
                      test::ToHex(test::OpenStepByStep(armoured, other)));
        } else {
            ASSERT_THROW(DesencriptarTexto(armoured, other), EKeyMismatch);
        }
    }
}

// Lengths around the buffer that carries the sealed message from the cipher to the armour in
// pieces (1024 lines of 48 bytes, the first holding the 4-byte header), and a random long one.
TEST_P(TextSealingTest, LongTextsMatchTheStepByStepRoute)
{
    std::mt19937 random(49152);
    const std::size_t chunk = 1024 * 48;
    const std::vector<std::size_t> lengths = {
        chunk - 20, chunk - 5,     chunk - 4,     chunk - 3,
        chunk + 12, 2 * chunk - 4, 2 * chunk + 7, 100000 + random() % 150000};
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        std::string text(length, '\0');
        for (auto& c : text)
            c = static_cast<char>(random());
        const std::string armoured = EncriptarTexto(text, "clave larga");
        ASSERT_TRUE(armoured == test::SealStepByStep(text, "clave larga"));
        ASSERT_TRUE(DesencriptarTexto(armoured, "clave larga") == text);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, TextSealingTest, ::testing::ValuesIn(EveryPairOfPaths()),
                         [](const ::testing::TestParamInfo<TPaths>& pathInfo) {
                             return std::string(AESPathName(pathInfo.param.cipher)) + "_" +
                                    std::string(ArmourPathName(pathInfo.param.armour));
                         });

} // namespace
} // namespace selvanor
