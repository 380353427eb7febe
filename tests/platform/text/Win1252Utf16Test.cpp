// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Win1252Utf16.h"

#include "platform/Errors.h"
#include "platform/text/Win1252.h"

#include <gtest/gtest.h>

#include <random>

namespace selvanor {
namespace {

std::u16string Decode(std::string_view bytes, TLineBreaks lineBreaks)
{
    std::u16string units(bytes.size(), u'\0');
    units.resize(Win1252ToUtf16(bytes, lineBreaks, units.data()));
    return units;
}

struct TCase
{
    std::u16string units;
    std::string keep; // Windows-1252 with line breaks unchanged
    std::string crLf; // the same as a text area's 8-bit form
};

TEST(Win1252Utf16, ConvertsBothWays)
{
    const std::vector<TCase> cases = {
        {u"", "", ""},
        {u"uno\ndos", "uno\ndos", "uno\r\ndos"},
        {u"uno\r\ndos", "uno\r\ndos", "uno\r\ndos"},
        {u"\n\n", "\n\n", "\r\n\r\n"},
        {u"\r", "\r", "\r"},
        {u"añó €—", "a\xF1\xF3 \x80\x97", "a\xF1\xF3 \x80\x97"},
        {u"\u00A0\u0081\u009D", "\xA0\x81\x9D", "\xA0\x81\x9D"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Utf16ToWin1252(c.units, TLineBreaks::Keep), c.keep) << c.keep;
        EXPECT_EQ(Utf16ToWin1252(c.units, TLineBreaks::CrLf), c.crLf) << c.keep;
        EXPECT_EQ(Decode(c.keep, TLineBreaks::Keep), c.units) << c.keep;
    }
    // A text document's own separators are line breaks of a text area only.
    EXPECT_EQ(Utf16ToWin1252(u"a\u2029b\u2028", TLineBreaks::CrLf), "a\r\nb\r\n");
    EXPECT_THROW(Utf16ToWin1252(u"\u2029", TLineBreaks::Keep), EError);
    EXPECT_EQ(Decode("l\xEDnea\r\nsegunda\r", TLineBreaks::CrLf), u"línea\nsegunda\r");
}

TEST(Win1252Utf16, BytesEndAtTheFirstNul)
{
    for (const TLineBreaks lineBreaks : {TLineBreaks::Keep, TLineBreaks::CrLf})
        EXPECT_EQ(Decode(std::string_view("visible\0oculto", 14), lineBreaks), u"visible");
}

TEST(Win1252Utf16, EveryByteComesBack)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf16ToWin1252(Decode(all, TLineBreaks::Keep), TLineBreaks::Keep), all);
}

TEST(Win1252Utf16, CharactersOutsideTheCodePageAreRefusedByName)
{
    try {
        Utf16ToWin1252(u"ab\nc😀", TLineBreaks::CrLf);
        ADD_FAILURE() << "no error";
    } catch (const EError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "El carácter «😀» (U+1F600) en la posición 5 no existe en la página de códigos "
                  "Windows-1252");
    }
    EXPECT_THROW(Utf16ToWin1252(u"中", TLineBreaks::Keep), EError);
    EXPECT_THROW(Utf16ToWin1252(std::u16string(1, char16_t(0xD800)), TLineBreaks::Keep), EError);
}

// The conversion one character at a time, written plainly, to hold the fast one against.
std::string PlainConversion(std::u16string_view text)
{
    std::string bytes;
    char16_t previous = 0;
    for (const char16_t c : text) {
        if (c == u'\n' || c == 0x2029 || c == 0x2028) {
            if (previous != u'\r')
                bytes += '\r';
            bytes += '\n';
        } else {
            std::uint8_t byte = 0;
            EXPECT_TRUE(UnicodeToWin1252(c, byte));
            bytes += static_cast<char>(byte);
        }
        previous = c;
    }
    return bytes;
}

TEST(Win1252Utf16, LongTextsMatchThePlainConversion)
{
    // Runs long enough for the 16-character steps, broken by every kind of special character.
    const std::vector<char16_t> alphabet = {u'a',   u'Z', u' ', 0x7F,   u'\n',  u'\r', 0x2029,
                                            0x2028, 0xE9, 0xFF, 0x20AC, 0x0081, 0x2122};
    std::mt19937 random(5);
    for (int round = 0; round < 400; ++round) {
        std::u16string text;
        const int length = static_cast<int>(random() % 300);
        for (int i = 0; i < length; ++i) {
            const bool plain = random() % 4 != 0;
            text += plain ? char16_t(u'a' + random() % 26) : alphabet[random() % alphabet.size()];
        }
        EXPECT_EQ(Utf16ToWin1252(text, TLineBreaks::CrLf), PlainConversion(text));
    }
    // Longer than one 4096-unit piece, and short lines that make the output outgrow its first
    // estimate of room.
    std::u16string lines;
    for (int i = 0; i < 3000; ++i)
        lines += u"ab\n";
    EXPECT_EQ(Utf16ToWin1252(lines, TLineBreaks::CrLf), PlainConversion(lines));
}

TEST(Win1252Utf16, RefusedCharacterPositionsInLongTexts)
{
    // Units from 0x8000 up are negative as signed 16-bit numbers; they must not pass for ASCII.
    for (const char16_t refused :
         {char16_t(0x9000), char16_t(0xFFFD), char16_t(0x0100), char16_t(0x80)}) {
        for (const std::size_t at : {0u, 15u, 16u, 17u, 40u}) {
            std::u16string text(60, u'x');
            text[at] = refused;
            try {
                Utf16ToWin1252(text, TLineBreaks::CrLf);
                ADD_FAILURE() << "no error for " << int(refused) << " at " << at;
            } catch (const EError& e) {
                EXPECT_NE(std::string(e.what()).find("posición " + std::to_string(at + 1) + " "),
                          std::string::npos)
                    << e.what();
            }
        }
    }
    const std::u16string withPair = std::u16string(20, u'y') + u"😀z中";
    try {
        Utf16ToWin1252(withPair, TLineBreaks::Keep);
        ADD_FAILURE() << "no error";
    } catch (const EError& e) {
        EXPECT_NE(std::string(e.what()).find("posición 21 "), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace selvanor
