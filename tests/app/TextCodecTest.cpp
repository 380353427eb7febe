// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodec.h"

#include "platform/Errors.h"

#include "platform/text/Win1252.h"

#include <gtest/gtest.h>

#include <random>

namespace selvanor {
namespace {

TEST(TextCodec, WidgetTextBecomesWindows1252WithCrLf)
{
    const std::vector<std::pair<QString, std::string>> cases = {
        {QStringLiteral("uno\ndos"), "uno\r\ndos"},
        {QStringLiteral("uno\r\ndos"), "uno\r\ndos"},
        {QStringLiteral("\n\n"), "\r\n\r\n"},
        {QString(QChar::ParagraphSeparator), "\r\n"},
        {QStringLiteral("añó €—"), "a\xF1\xF3 \x80\x97"},
        {QString(QChar(0xA0)), "\xA0"},
        {QString(QChar(0x81)), "\x81"},
        {QString(), ""},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(WidgetTextToAnsi(text), bytes) << text.toStdString();
        EXPECT_EQ(WidgetTextToAnsi(AnsiToWidgetText(bytes)), bytes) << text.toStdString();
    }
}

TEST(TextCodec, AnsiTextEndsAtFirstNul)
{
    EXPECT_EQ(AnsiToWidgetText(std::string("visible\0oculto", 14)), QStringLiteral("visible"));
    EXPECT_EQ(AnsiToWidgetText("l\xEDnea\r\nsegunda"), QStringLiteral("línea\nsegunda"));
}

TEST(TextCodec, EveryByteSurvivesTheWidget)
{
    std::string all;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all += static_cast<char>(b);
    }
    EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(all)), all);
}

TEST(TextCodec, CharactersOutsideTheCodePageAreRefusedByName)
{
    try {
        WidgetTextToAnsi(QStringLiteral("ab\nc😀"));
        ADD_FAILURE() << "no error";
    } catch (const EError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "El carácter «😀» (U+1F600) en la posición 5 no existe en la página de códigos "
                  "Windows-1252");
    }
    EXPECT_THROW(UnicodeToAnsi(QStringLiteral("中")), EError);
}

// The conversion one character at a time, written plainly, to hold the fast one against.
std::string PlainConversion(const QString& text)
{
    std::string bytes;
    QChar previous;
    for (const QChar c : text) {
        const bool lineBreak =
            c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
        if (lineBreak) {
            if (previous != u'\r')
                bytes += '\r';
            bytes += '\n';
        } else {
            std::uint8_t byte = 0;
            EXPECT_TRUE(UnicodeToWin1252(c.unicode(), byte));
            bytes += static_cast<char>(byte);
        }
        previous = c;
    }
    return bytes;
}

TEST(TextCodec, LongTextsMatchThePlainConversion)
{
    // Runs long enough for the 16-character steps, broken by every kind of special character.
    const std::vector<char16_t> alphabet = {u'a',   u'Z', u' ', 0x7F,   u'\n',  u'\r', 0x2029,
                                            0x2028, 0xE9, 0xFF, 0x20AC, 0x0081, 0x2122};
    std::mt19937 random(5);
    for (int round = 0; round < 400; ++round) {
        QString text;
        const int length = static_cast<int>(random() % 300);
        for (int i = 0; i < length; ++i) {
            const bool plain = random() % 4 != 0;
            text += QChar(plain ? char16_t(u'a' + random() % 26)
                                : alphabet[random() % alphabet.size()]);
        }
        EXPECT_EQ(WidgetTextToAnsi(text), PlainConversion(text)) << text.toStdString();
    }
}

TEST(TextCodec, RefusedCharacterPositionsInLongTexts)
{
    // Units from 0x8000 up are negative as signed 16-bit numbers; they must not pass for ASCII.
    for (const char16_t refused :
         {char16_t(0x9000), char16_t(0xFFFD), char16_t(0x0100), char16_t(0x80)}) {
        for (const int at : {0, 15, 16, 17, 40}) {
            QString text(60, u'x');
            text[at] = QChar(refused);
            try {
                WidgetTextToAnsi(text);
                ADD_FAILURE() << "no error for " << int(refused) << " at " << at;
            } catch (const EError& e) {
                EXPECT_NE(std::string(e.what()).find("posición " + std::to_string(at + 1) + " "),
                          std::string::npos)
                    << e.what();
            }
        }
    }
    QString withPair = QString(20, u'y') + QString::fromUcs4(U"😀") + QStringLiteral("z中");
    try {
        WidgetTextToAnsi(withPair);
        ADD_FAILURE() << "no error";
    } catch (const EError& e) {
        EXPECT_NE(std::string(e.what()).find("posición 21 "), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace selvanor
