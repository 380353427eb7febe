// SPDX-License-Identifier: GPL-3.0-or-later
#include "Memo.h"

#include "platform/Errors.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace selvanor::test {
namespace {

struct TLengthCase
{
    const char* name;
    QString text;
    std::size_t length;
    bool inCodePage = true; // Win1252Text() converts it
};

// The count the capacity is checked against is the length of what the area then holds.
TEST(Memo, Win1252LengthIsTheLengthOfTheAreasText)
{
    const std::vector<TLengthCase> cases = {
        {"empty", QString(), 0},
        {"plain", QStringLiteral("hola"), 4},
        {"LF", QStringLiteral("a\nb"), 4},
        {"CR LF", QStringLiteral("a\r\nb"), 4},
        {"lone CR", QStringLiteral("a\rb"), 4},
        {"LF CR", QStringLiteral("a\n\rb"), 6},
        {"CR CR LF", QStringLiteral("\r\r\n"), 4},
        {"trailing CR", QStringLiteral("a\r"), 3},
        {"paragraph and line separators",
         QString(QChar::ParagraphSeparator) + QChar(QChar::LineSeparator), 4},
        {"Windows-1252 characters", QStringLiteral("año €"), 5},
        {"character outside the basic plane", QString::fromUcs4(U"a😀b"), 3, false},
        {"lone surrogate", QString(QChar(0xD800)) + QChar(u'x'), 2, false},
    };
    TMemo area;
    for (const TLengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TMemo::Win1252Length(c.text), c.length);
        area.ReplaceText(c.text);
        EXPECT_EQ(TMemo::Win1252Length(area.RawText()), c.length) << "counted alike once shown";
        if (c.inCodePage) {
            EXPECT_EQ(area.Win1252Text().size(), c.length);
        }
    }
}

TEST(Memo, ReplaceTextStopsAtNulAndTellsSameTextApart)
{
    TMemo area;
    area.ReplaceText(QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("después"));
    EXPECT_EQ(area.RawText(), QStringLiteral("antes"));

    QSignalSpy changes(&area, &QPlainTextEdit::textChanged);
    area.ReplaceText(QStringLiteral("antes"), TMemo::TSameText::Keep);
    EXPECT_EQ(changes.count(), 0) << "the same text leaves the area untouched";
    area.ReplaceText(QStringLiteral("antes"));
    EXPECT_GT(changes.count(), 0) << "replaced all the same";
    changes.clear();
    area.SetWin1252Text("otro\r\ntexto", TMemo::TSameText::Keep);
    EXPECT_EQ(area.RawText(), QStringLiteral("otro\ntexto"));
    EXPECT_GT(changes.count(), 0);
}

TEST(Memo, TextOverTheCapacityLeavesTheAreaAsItWas)
{
    TMemo area;
    area.ReplaceText(QStringLiteral("se queda"));
    const std::vector<std::pair<const char*, std::function<void()>>> writers = {
        {"one character too many",
         [&] { area.ReplaceText(QString(TMemo::kCapacityBytes + 1, u'x')); }},
        {"line breaks count two",
         [&] { area.ReplaceText(QString(TMemo::kCapacityBytes / 2 + 1, u'\n')); }},
        {"bytes", [&] { area.SetWin1252Text(std::string(TMemo::kCapacityBytes + 1, 'x')); }},
        {"bytes far over, refused before conversion",
         [&] { area.SetWin1252Text(std::string(TMemo::kCapacityBytes * 2, '\r')); }},
    };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        try {
            write();
            ADD_FAILURE() << "no error";
        } catch (const EError& e) {
            EXPECT_STREQ(e.what(), "Text exceeds memo capacity");
        }
        EXPECT_EQ(area.RawText(), QStringLiteral("se queda"));
    }
    // Up to the first NUL only.
    std::string cut(TMemo::kCapacityBytes + 10, 'x');
    cut[5] = '\0';
    area.SetWin1252Text(cut);
    EXPECT_EQ(area.RawText(), QStringLiteral("xxxxx"));
}

} // namespace
} // namespace selvanor::test
