// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodec.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(WidgetTextToWin1252(text), bytes) << text.toStdString();
        EXPECT_EQ(WidgetTextToWin1252(Win1252ToWidgetText(bytes)), bytes) << text.toStdString();
    }
}

TEST(TextCodec, Win1252TextEndsAtFirstNul)
{
    EXPECT_EQ(Win1252ToWidgetText(std::string("visible\0oculto", 14)), QStringLiteral("visible"));
    EXPECT_EQ(Win1252ToWidgetText("l\xEDnea\r\nsegunda"), QStringLiteral("línea\nsegunda"));
}

TEST(TextCodec, EveryByteSurvivesTheWidget)
{
    std::string all;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all += static_cast<char>(b);
    }
    EXPECT_EQ(FieldTextToWin1252(Win1252ToFieldText(all)), all);
}

TEST(TextCodec, CharactersOutsideTheCodePageAreRefusedByName)
{
    try {
        WidgetTextToWin1252(QStringLiteral("ab\nc😀"));
        ADD_FAILURE() << "no error";
    } catch (const EError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "El carácter «😀» (U+1F600) en la posición 5 no existe en la página de códigos "
                  "Windows-1252");
    }
    EXPECT_THROW(FieldTextToWin1252(QStringLiteral("中")), EError);
}

} // namespace
} // namespace selvanor
