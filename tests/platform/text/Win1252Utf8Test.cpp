// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Win1252Utf8.h"

#include "platform/Errors.h"
#include "platform/text/Win1252Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvanor {
namespace {

TEST(Win1252Utf8, ConvertsEachWay)
{
    struct TCase
    {
        const char* name;
        std::string (*convert)(std::string_view);
        std::string in;
        std::string out;
    };
    const std::vector<TCase> cases = {
        {"empty", AreaTextToWin1252, "", ""},
        {"lone LF", AreaTextToWin1252, "a\nb", "a\r\nb"},
        {"CR LF stays", AreaTextToWin1252, "a\r\nb", "a\r\nb"},
        {"blank lines", AreaTextToWin1252, "\n\n", "\r\n\r\n"},
        {"line and paragraph separators", AreaTextToWin1252, "a\u2028b\u2029", "a\r\nb\r\n"},
        {"typographic bytes", AreaTextToWin1252, "€œ…", "\x80\x9c\x85"},
        {"unassigned byte as C1 control", AreaTextToWin1252, "\u0081\u009d", "\x81\x9d"},
        {"Latin-1", AreaTextToWin1252, "ñÿ", "\xf1\xff"},
        {"CR LF to LF", Win1252ToAreaText, "a\r\nb", "a\nb"},
        {"lone CR stays", Win1252ToAreaText, "a\rb", "a\rb"},
        {"cut at NUL", Win1252ToAreaText, std::string("a\0b", 3), "a"},
        {"typographic bytes back", Win1252ToAreaText, "\x80\x81", "€\u0081"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.convert(c.in), c.out);
    }
}

TEST(Win1252Utf8, CharacterOutsideWindows1252IsNamedWithItsPosition)
{
    struct TCase
    {
        std::string text;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"hola 😀", "El carácter «😀» (U+1F600) en la posición 6 no existe en la página de códigos "
                   "Windows-1252"},
        {"añ\nĀ", "El carácter «Ā» (U+0100) en la posición 4 no existe en la página de códigos "
                  "Windows-1252"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AreaTextToWin1252(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// The page's text area and the window's take the same characters for line breaks.
TEST(Win1252Utf8, LineBreaksAsInTheWindow)
{
    struct TCase
    {
        std::string utf8;
        std::u16string utf16;
    };
    const std::vector<TCase> cases = {
        {"a\nb", u"a\nb"},         {"a\r\nb\r", u"a\r\nb\r"},
        {"\n\r\n\n", u"\n\r\n\n"}, {"a\u2028b\u2029\r\u2029", u"a\u2028b\u2029\r\u2029"},
        {"\v\f", u"\v\f"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(AreaTextToWin1252(c.utf8), Utf16ToWin1252(c.utf16, TLineBreaks::CrLf));
    }
}

// Runs of ASCII are copied whole, eight bytes tested at a time, and long texts go a chunk at a
// time: the characters that end a run convert the same wherever they fall in those words, and
// so do a character, a CR LF or a fault that a chunk's end cuts or follows.
TEST(Win1252Utf8, ConversionsAtEveryOffsetOfALongText)
{
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at < 20; ++at)
        offsets.push_back(at);
    for (std::size_t at = kConversionChunkBytes - 20; at <= kConversionChunkBytes + 1; ++at)
        offsets.push_back(at);
    for (const std::size_t at : offsets) {
        SCOPED_TRACE(at);
        const std::string lead(at, 'a');
        const std::string text = lead + "ñ\n" + std::string(9, 'b') + "€\r\nc\n";
        const std::string bytes = lead + "\xf1\r\n" + std::string(9, 'b') + "\x80\r\nc\r\n";
        EXPECT_EQ(AreaTextToWin1252(text), bytes);
        EXPECT_EQ(Win1252ToAreaText(bytes), lead + "ñ\n" + std::string(9, 'b') + "€\nc\n");
        // The age format's UTF-8 keeps every character, a chunk's end cutting one or not.
        EXPECT_EQ(AreaTextToUtf8(lead + "😀\nĀ\r\nc\u2028"), lead + "😀\r\nĀ\r\nc\r\n");
        EXPECT_EQ(Utf8ToAreaText(lead + "😀\r\nĀ\rc\r\n" + std::string("\0d", 2)),
                  lead + "😀\nĀ\rc\n");
        // A lone CR at the very end, and a NUL cutting the text after a run.
        EXPECT_EQ(Win1252ToAreaText(lead + "\r"), lead + "\r");
        EXPECT_EQ(Win1252ToAreaText(lead + std::string("\0\xf1", 2)), lead);
        try {
            AreaTextToWin1252(lead + "\nĀ");
            ADD_FAILURE() << "no error";
        } catch (const EError& error) {
            EXPECT_NE(std::string(error.what()).find("posición " + std::to_string(at + 2)),
                      std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace selvanor
