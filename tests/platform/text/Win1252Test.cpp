// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Win1252.h"

#include "platform/Errors.h"
#include "platform/system/WipeRecorder.h"

#include <gtest/gtest.h>

namespace selvanor {
namespace {

TEST(Win1252, EveryByteRoundTripsThroughUnicode)
{
    for (int b = 0; b < 256; ++b) {
        std::uint8_t back = 0;
        ASSERT_TRUE(UnicodeToWin1252(Win1252ToUnicode(static_cast<std::uint8_t>(b)), back)) << b;
        EXPECT_EQ(back, b);
    }
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
}

TEST(Win1252, CodePageTable)
{
    const std::vector<std::pair<std::uint8_t, char32_t>> cases = {
        {0x41, U'A'},   {0x80, U'€'},   {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090}, {0x9D, 0x009D}, {0x92, U'’'},   {0x9F, U'Ÿ'},   {0xA0, 0x00A0},
        {0xF1, U'ñ'},   {0xD1, U'Ñ'},   {0x85, U'…'},   {0x99, U'™'},   {0x00, 0},
    };
    for (const auto& [byte, codePoint] : cases)
        EXPECT_EQ(Win1252ToUnicode(byte), codePoint) << int(byte);
}

TEST(Win1252, CharactersOutsideTheCodePageAreNamed)
{
    std::uint8_t byte = 0;
    EXPECT_FALSE(UnicodeToWin1252(U'中', byte));
    EXPECT_FALSE(UnicodeToWin1252(0x0080, byte)); // C1 control that the code page does not hold
    try {
        Utf8ToWin1252("año 中");
        ADD_FAILURE() << "no error";
    } catch (const EError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "El carácter «中» (U+4E2D) en la posición 5 no existe en la página de códigos "
                  "Windows-1252");
    }
}

TEST(Win1252, MalformedUtf8IsRefused)
{
    for (const std::string bad : {"\xC3", "a\xFF", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80"})
        EXPECT_THROW(Utf8ToWin1252(bad), EError) << bad.size();
    EXPECT_EQ(Utf8ToWin1252("contraseña €"), "contrase\xF1"
                                             "a \x80");
}

struct TSecretCase
{
    const char* name;
    std::string utf8;
    bool converts;
    std::string expected;
};

TEST(Win1252, SecretsConvertWithoutNamingOrLeavingAnything)
{
    const std::vector<TSecretCase> cases = {
        {"empty", "", true, ""},
        {"accents and euro", "contraseña €", true,
         "contrase\xF1"
         "a \x80"},
        {"outside the code page", "contraseña中", false, ""},
        {"malformed", "contraseña\xC3", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSecretBytes out;
        Append(out, "lo que había antes");
        test::TWipeRecorder recorder;
        EXPECT_EQ(TryUtf8ToWin1252(c.utf8, out), c.converts);
        EXPECT_EQ(AsView(out), c.expected);
        EXPECT_EQ(recorder.CountHolding("lo que había antes"), 1) << "out's old bytes";
        // What was converted before a failure is wiped; a converted secret is the caller's.
        EXPECT_EQ(recorder.CountHolding("contrase\xF1"
                                        "a"),
                  c.converts ? 0 : 1);
        EXPECT_TRUE(recorder.AllEndedZero());
    }
}

} // namespace
} // namespace selvanor
