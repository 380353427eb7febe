// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/Base64.h"
#include "reference/Base64Stream.h"

#include "TestData.h"
#include "reference/MemoryStream.h"
#include "reference/ScriptedStream.h"
#include "sealing/ArmourPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

namespace selvanor {
namespace {

// A full line of armour and the 48 bytes it carries.
const std::string kLine = "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD"
                          "QUJD";
const std::string kLineBytes = "ABCABCABCABCABCABCABCABCABCABCABCABCABCABCABCABC";

std::string Decode(std::string_view text, bool* wroteAnything = nullptr)
{
    test::TScriptedStream sink;
    Base64Decode(text, sink);
    if (wroteAnything)
        *wroteAnything = !sink.written.empty();
    return sink.written;
}

std::string ToHexOf(std::string_view bytes)
{
    return test::ToHex(std::string(bytes));
}

std::string Encode(const std::string& bytes)
{
    return Base64Encode(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// Every test runs once per armour path, with that path forced; a path the processor lacks is
// skipped.
class Base64Test : public ::testing::TestWithParam<TArmourPath>
{
protected:
    void SetUp() override
    {
        if (!ForceArmourPath(GetParam()))
            GTEST_SKIP() << "this processor has no " << ArmourPathName(GetParam());
    }
    void TearDown() override { ResetArmourPath(); }
};

TEST_P(Base64Test, EncodeKnownAnswers)
{
    for (const auto& v : test::ReadVectorFile("base64.vec")) {
        SCOPED_TRACE(v["Armour"]);
        EXPECT_EQ(Encode(test::FromHex(v["Data"])), test::WrapArmour(v["Armour"]));
    }
}

struct TShapeCase
{
    int bytes;
    std::size_t characters;
    std::vector<std::size_t> lineLengths;
    const char* ending;
};

TEST_P(Base64Test, EncodeLineShapes)
{
    const std::vector<TShapeCase> cases = {
        {4, 10, {8}, "=="},
        {20, 30, {28}, "="},
        {48, 66, {64}, ""},
        {52, 76, {64, 8}, "=="},
        {404, 558, {64, 64, 64, 64, 64, 64, 64, 64, 28}, "="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string text = Encode(std::string(static_cast<std::size_t>(c.bytes), '\xA5'));
        EXPECT_EQ(text.size(), c.characters);
        std::vector<std::size_t> lengths;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            lengths.push_back(end - start);
        EXPECT_EQ(start, text.size()) << "text must end with CR LF";
        EXPECT_EQ(lengths, c.lineLengths);
        const std::string lastLine = text.substr(0, text.size() - 2);
        const std::size_t pads = lastLine.size() - 1 - lastLine.find_last_not_of('=');
        EXPECT_EQ(pads, std::string(c.ending).size());
    }
    EXPECT_EQ(Encode(std::string(4, '\0')), "AAAAAA==\r\n");
}

TEST_P(Base64Test, EncodeNegativeSizeGivesEmptyText)
{
    EXPECT_EQ(Base64Encode("abc", -1), "");
}

struct TDecodeCase
{
    const char* name;
    std::string text;
    bool accepted;
    std::string bytes; // when accepted
};

// Decodes prefix + the case's text: accepted, it gives prefixBytes + the case's bytes;
// rejected, it writes nothing at all.
void ExpectDecodes(const TDecodeCase& c, const std::string& prefix = "",
                   const std::string& prefixBytes = "")
{
    bool wrote = false;
    const std::string result = Decode(prefix + c.text, &wrote);
    if (c.accepted) {
        EXPECT_EQ(result, prefixBytes + c.bytes);
    } else {
        EXPECT_FALSE(wrote);
    }
}

TEST_P(Base64Test, DecodeToleranceTable)
{
    const std::vector<TDecodeCase> cases = {
        // [valid]
        {"encoder output", "Zm9vYmE=\r\n", true, "fooba"},
        {"without final line break", "Zm9vYmE=", true, "fooba"},
        {"LF line ends", "Zm9v\nYmFy\n", true, "foobar"},
        {"lines re-wrapped", "Zm\r\n9vY\r\nmFy", true, "foobar"},
        {"spaces and tabs inside", " Zm9 v\tYmFy ", true, "foobar"},
        {"blank lines before and after", "\r\n\r\nZm9vYg==\r\n\r\n\n", true, "foob"},
        {"white space between the padding", "Zm9vYg=\r\n=", true, "foob"},
        {"empty text", "", true, ""},
        {"only white space", " \r\n\t ", true, ""},
        {"lone CR line ends", "Zm9v\rYmFy\r", true, "foobar"},
        // [invalid]
        {"character outside the alphabet", "Zm9v*mFy", false, ""},
        {"URL-safe alphabet", "Zm9v-_Fy", false, ""},
        {"data after the padding", "Zm8=Zm8=", false, ""},
        {"group of one character", "Zm9vY", false, ""},
        {"missing padding", "Zm9vYg", false, ""},
        {"three padding characters", "Zm===", false, ""},
        {"padding in a full group", "Zm9v=", false, ""},
        {"padding too early", "Z===", false, ""},
        {"a header line", "-----BEGIN-----\r\nZm9v", false, ""},
        {"NUL byte", std::string("Zm9v\0YmFy", 9), false, ""},
        {"byte above 127", "Zm9v\xA0YmFy", false, ""},
        {"vertical tab", "Zm9v\vYmFy", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDecodes(c);
        // The same after two full lines, which the vector paths take in whole windows.
        ExpectDecodes(c, kLine + "\r\n" + kLine + "\r\n", kLineBytes + kLineBytes);
    }
}

// Texts long enough that what matters falls inside the windows of the vector paths (32 and 64
// characters), at their first and last places and across the two halves of a 64-character one.
TEST_P(Base64Test, DecodeToleranceTableInsideLongRuns)
{
    const std::string line = kLine;
    const std::string bytes = kLineBytes;
    auto with = [&](std::size_t at, std::string_view what) {
        return line.substr(0, at) + std::string(what) + line.substr(at) + line;
    };
    const std::vector<TDecodeCase> cases = {
        // [valid]
        {"full lines with CR LF", line + "\r\n" + line + "\r\n" + line + "\r\n", true,
         bytes + bytes + bytes},
        {"full lines without the last break", line + "\r\n" + line, true, bytes + bytes},
        {"one run of 128 characters", line + line, true, bytes + bytes},
        {"lines of 76 with LF", line + line.substr(0, 12) + "\n" + line.substr(12) + "\n", true,
         bytes + bytes},
        {"space at a window's first place", " " + line + line, true, bytes + bytes},
        {"tab in a window", with(31, "\t"), true, bytes + bytes},
        {"CR LF mid-window", with(32, "\r\n"), true, bytes + bytes},
        {"LF at a window's last place", with(63, "\n"), true, bytes + bytes},
        {"padding after long runs", line + line + "Zm8=", true, bytes + bytes + "fo"},
        {"padding after a full window", line + "\r\nZg==\r\n", true, bytes + "f"},
        // [invalid]
        {"character outside the alphabet first", "*" + line + line, false, ""},
        {"character outside the alphabet last in a window", with(63, "*"), false, ""},
        {"character outside the alphabet in the second half", with(40, "*"), false, ""},
        {"URL-safe characters in a window", with(20, "-_"), false, ""},
        {"NUL in a window", with(5, std::string_view("\0", 1)), false, ""},
        {"byte above 127 in a window", with(17, "\xC3"), false, ""},
        {"DEL in a window", with(50, "\x7F"), false, ""},
        {"vertical tab in a window", with(2, "\v"), false, ""},
        {"padding inside a run", with(62, "=="), false, ""},
        {"run that stops one short of a group", line + line.substr(0, 63), false, ""},
        {"run that ends without its padding", line + line.substr(0, 62), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDecodes(c);
    }
}

TEST_P(Base64Test, DecodeRejectedTextLeavesSinkAsItWas)
{
    TMemoryStream sink;
    sink.WriteBuffer("previous", 8);
    sink.SetPosition(3);
    Base64Decode("Zm9v!", sink);
    EXPECT_EQ(sink.Size(), 8);
    EXPECT_EQ(sink.Position(), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sink.Memory()), 8), "previous");
}

TEST_P(Base64Test, DecodeWritesAtSinkPositionInOneWrite)
{
    test::TScriptedStream sink;
    sink.acceptedBytes = 5; // a sink that cannot take all six bytes must see one write fail
    EXPECT_ANY_THROW(Base64Decode("Zm9vYmFy", sink));
}

TEST_P(Base64Test, RoundTripEveryLengthAndLineEndingForm)
{
    std::mt19937 random(2025);
    for (int length = 0; length <= 300; ++length) {
        std::string bytes(static_cast<std::size_t>(length), '\0');
        for (auto& b : bytes)
            b = static_cast<char>(random());
        const std::string text = Encode(bytes);
        EXPECT_EQ(Decode(text), bytes) << length;
        if (!text.empty()) {
            EXPECT_EQ(Decode(text.substr(0, text.size() - 2)), bytes) << length;
        }
        std::string lfOnly;
        for (const char c : text)
            if (c != '\r')
                lfOnly += c;
        EXPECT_EQ(Decode(lfOnly), bytes) << length;
    }
}

// The decoding rules written out plainly, one character at a time: the oracle that every
// path's verdict and bytes are held against.
std::optional<std::string> DecodeByTheRules(std::string_view text)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t quad = 0;
    int filled = 0, pads = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == '=') {
            if (filled + pads < 2 || filled + pads > 3)
                return std::nullopt;
            ++pads;
            continue;
        }
        const std::size_t v = alphabet.find(c);
        if (v == std::string::npos || pads > 0)
            return std::nullopt;
        quad = quad << 6 | static_cast<std::uint32_t>(v);
        if (++filled == 4) {
            out += {static_cast<char>(quad >> 16), static_cast<char>(quad >> 8),
                    static_cast<char>(quad)};
            quad = 0;
            filled = 0;
        }
    }
    if (pads == 0)
        return filled == 0 ? std::optional(out) : std::nullopt;
    if (filled + pads != 4)
        return std::nullopt;
    if (filled == 2)
        return out + static_cast<char>(quad >> 4);
    return out + static_cast<char>(quad >> 10) + static_cast<char>(quad >> 2);
}

void ExpectSameVerdictAsTheRules(const std::string& text)
{
    const std::optional<std::string> expected = DecodeByTheRules(text);
    bool wrote = false;
    const std::string result = Decode(text, &wrote);
    if (expected) {
        ASSERT_EQ(ToHexOf(result), ToHexOf(*expected)) << "accepted text: " << ToHexOf(text);
    } else {
        ASSERT_FALSE(wrote) << "rejected text: " << ToHexOf(text);
    }
    // The reason given for a rejection comes exactly with the rejection.
    ASSERT_EQ(Base64Rejection(text).has_value(), !expected.has_value()) << ToHexOf(text);
}

TEST(Base64Rejection, NamesTheRuleAndTheFirstOffendingCharacter)
{
    using TRule = TArmourRejection::TRule;
    struct TCase
    {
        std::string text;
        TRule rule;
        std::size_t offset;
    };
    const std::vector<TCase> cases = {
        {"BAAA#NHw", TRule::NotInAlphabet, 4},
        {kLine + "\r\nQUJD-QUJD\r\n", TRule::NotInAlphabet, 70},
        {"QU\xC3\xA9JD", TRule::NotInAlphabet, 2},
        {"QUJD=", TRule::MisplacedPadding, 4},
        {"Q=", TRule::MisplacedPadding, 1},
        {"QUJ==", TRule::MisplacedPadding, 4},
        {"QU==Q", TRule::DataAfterPadding, 4},
        {"QU=\r\n=QUJD", TRule::DataAfterPadding, 6},
        {"QUJDQU", TRule::IncompleteGroup, 6},
        {"QU=", TRule::IncompleteGroup, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(ToHexOf(c.text));
        const std::optional<TArmourRejection> rejection = Base64Rejection(c.text);
        ASSERT_TRUE(rejection.has_value());
        EXPECT_EQ(rejection->rule, c.rule);
        EXPECT_EQ(rejection->offset, c.offset);
    }
    for (const std::string& accepted :
         std::vector<std::string>{"", " \r\n", "QUJD", "QU==", "QUI=\r\n \t", kLine}) {
        EXPECT_FALSE(Base64Rejection(accepted).has_value()) << accepted;
    }
}

TEST_P(Base64Test, DecodeEveryByteValueInsideWindows)
{
    for (int c = 0; c < 256; ++c) {
        for (const std::size_t at :
             {std::size_t{0}, std::size_t{13}, std::size_t{31}, std::size_t{32}, std::size_t{63}}) {
            SCOPED_TRACE(::testing::Message() << "byte " << c << " at " << at);
            // In place of a character, where taking it for one of the alphabet would pass,
            // and added, where white space would.
            std::string replaced = kLine + kLine;
            replaced[at] = static_cast<char>(c);
            ExpectSameVerdictAsTheRules(replaced);
            ExpectSameVerdictAsTheRules(kLine.substr(0, at) + static_cast<char>(c) +
                                        kLine.substr(at) + kLine);
        }
    }
}

// Where a reader may stop: at the first byte that the rules reject as no character of the
// alphabet, "=" or white space, whatever the place in the 32- and 64-byte steps.
TEST_P(Base64Test, TextEndIsTheFirstByteOutsideTheAlphabet)
{
    for (int c = 0; c < 256; ++c) {
        const std::string alone(1, static_cast<char>(c));
        const std::optional<TArmourRejection> rejection = Base64Rejection("QUJD" + alone + "QUJD");
        const bool taken = !rejection || rejection->rule != TArmourRejection::TRule::NotInAlphabet;
        for (const std::size_t at : {0, 1, 15, 16, 31, 32, 63, 64, 65, 95, 127, 128, 129}) {
            SCOPED_TRACE(::testing::Message() << "byte " << c << " at " << at);
            std::string text = kLine + kLine + "QU==";
            text[at] = static_cast<char>(c);
            EXPECT_EQ(Base64TextEnd(text), taken ? text.size() : at);
        }
    }
    EXPECT_EQ(Base64TextEnd(""), 0u);
    EXPECT_EQ(Base64TextEnd("QUI=\r\n \t+/09azAZ"), 16u);
}

// Random armour, damaged in the ways text gets damaged: every path must agree with the rules on
// the verdict and on the bytes.
TEST_P(Base64Test, DecodeRandomDamagedArmourLikeTheRules)
{
    std::mt19937 random(64);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::string spaces = " \t\r\n";
    // Neighbours of the alphabet's ranges, and characters other alphabets use.
    const std::string suspects("=,.:@[`{\x7F\x80\xAB\xFF-_*\0", 16);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(pick(400), '\0');
        for (auto& b : bytes)
            b = static_cast<char>(random());
        std::string text = Encode(bytes);
        const std::size_t damages = pick(4);
        for (std::size_t d = 0; d < damages && !text.empty(); ++d) {
            switch (pick(8)) {
            case 0: // a white space character
                text.insert(pick(text.size() + 1), 1, spaces[pick(spaces.size())]);
                break;
            case 1: // any byte at all
                text.insert(pick(text.size() + 1), 1, static_cast<char>(random()));
                break;
            case 2: // a character lost
                text.erase(pick(text.size()), 1);
                break;
            case 3: // a character replaced by a likely suspect
                text[pick(text.size())] = suspects[pick(suspects.size())];
                break;
            case 4: // a character replaced by any byte
                text[pick(text.size())] = static_cast<char>(random());
                break;
            case 5: // padding moved
                if (const auto pad = text.find('='); pad != std::string::npos) {
                    text.erase(pad, 1);
                    text.insert(pick(text.size() + 1), 1, '=');
                }
                break;
            case 6: // padding added
                text.insert(pick(text.size() + 1), 1, '=');
                break;
            default: // lines broken at other places
                text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
                for (std::size_t at = pick(90) + 1; at < text.size(); at += pick(90) + 2)
                    text.insert(at, 1, '\n');
                break;
            }
        }
        SCOPED_TRACE(round);
        ExpectSameVerdictAsTheRules(text);
    }
}

// The encoding rules written out plainly: sextets in order, "=" padding, CR LF after every 64
// characters and after the last.
std::string EncodeByTheRules(const std::string& bytes)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string chars;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = 0;
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - i);
        for (std::size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < taken ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            chars += j <= taken ? alphabet[group >> (18 - 6 * j) & 63] : '=';
    }
    return test::WrapArmour(chars);
}

TEST_P(Base64Test, EncodeRandomBytesLikeTheRules)
{
    std::mt19937 random(48);
    for (std::size_t length = 0; length < 2000; length += 1 + random() % 13) {
        std::string bytes(length, '\0');
        for (auto& b : bytes)
            b = static_cast<char>(random());
        ASSERT_EQ(Encode(bytes), EncodeByTheRules(bytes)) << length;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, Base64Test, ::testing::ValuesIn(kArmourPaths),
                         [](const ::testing::TestParamInfo<TArmourPath>& pathInfo) {
                             return std::string(ArmourPathName(pathInfo.param));
                         });

} // namespace
} // namespace selvanor
