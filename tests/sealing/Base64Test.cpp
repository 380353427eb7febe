#include "sealing/Base64.h"

#include "TestData.h"
#include "platform/MemoryStream.h"
#include "platform/ScriptedStream.h"

#include <gtest/gtest.h>

#include <random>

namespace selvanor {
namespace {

std::string Decode(std::string_view text, bool* wroteAnything = nullptr)
{
    test::TScriptedStream sink;
    Base64Decode(text, sink);
    if (wroteAnything)
        *wroteAnything = !sink.written.empty();
    return sink.written;
}

std::string Encode(const std::string& bytes)
{
    return Base64Encode(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

TEST(Base64Encode, KnownAnswers)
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

TEST(Base64Encode, LineShapes)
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

TEST(Base64Encode, NegativeSizeGivesEmptyText)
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

TEST(Base64Decode, ToleranceTable)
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
        bool wrote = false;
        const std::string result = Decode(c.text, &wrote);
        if (c.accepted) {
            EXPECT_EQ(result, c.bytes);
        } else {
            EXPECT_FALSE(wrote);
        }
    }
}

TEST(Base64Decode, RejectedTextLeavesSinkAsItWas)
{
    TMemoryStream sink;
    sink.WriteBuffer("previous", 8);
    sink.SetPosition(3);
    Base64Decode("Zm9v!", sink);
    EXPECT_EQ(sink.Size(), 8);
    EXPECT_EQ(sink.Position(), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sink.Memory()), 8), "previous");
}

TEST(Base64Decode, WritesAtSinkPositionInOneWrite)
{
    test::TScriptedStream sink;
    sink.acceptedBytes = 5; // a sink that cannot take all six bytes must see one write fail
    EXPECT_ANY_THROW(Base64Decode("Zm9vYmFy", sink));
}

TEST(Base64RoundTrip, EveryLengthAndLineEndingForm)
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

} // namespace
} // namespace selvanor
