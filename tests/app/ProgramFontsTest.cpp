// SPDX-License-Identifier: GPL-3.0-or-later
// The window's text as it reads: lines that do not touch, bold that reads bold, dates without
// gaps, and outline fonts on scaled screens. Measured on the pixels Qt draws.
#include "WindowFixture.h"

#include "ProgramFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace selvanor::test {
namespace {

struct TInk
{
    long total = 0;    // darkness summed over the picture
    int widestGap = 0; // widest run of columns without ink inside the text
};

TInk InkOf(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    QImage picture(metrics.horizontalAdvance(text) + 8, metrics.height() + 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(4, 2 + metrics.ascent(), text);
    }
    TInk ink;
    std::vector<bool> inked(static_cast<std::size_t>(picture.width()));
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            const int darkness = 255 - qGray(picture.pixel(x, y));
            ink.total += darkness;
            if (darkness > 64)
                inked[static_cast<std::size_t>(x)] = true;
        }
    }
    const auto first = std::find(inked.begin(), inked.end(), true);
    const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
    int run = 0;
    for (auto column = first; column < last; ++column) {
        run = *column ? 0 : run + 1;
        ink.widestGap = std::max(ink.widestGap, run);
    }
    return ink;
}

QFont Tahoma(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"), pointSize);
    font.setBold(bold);
    return font;
}

// The sizes the window draws bold: 7 pt in the group captions, 8 pt everywhere else.
TEST(ProgramFonts, BoldReadsBoldAndDatesHaveNoGaps)
{
    for (const int size : {7, 8}) {
        SCOPED_TRACE(size);
        const TInk regular = InkOf(Tahoma(size, false), QStringLiteral("Encriptar Mensaje"));
        const TInk bold = InkOf(Tahoma(size, true), QStringLiteral("Encriptar Mensaje"));
        EXPECT_GE(bold.total * 10, regular.total * 13) << bold.total << " vs " << regular.total;
        for (const char* date : {"12/15/26", "15/12/2026", "12/2026"}) {
            EXPECT_LE(InkOf(Tahoma(size, true), QLatin1String(date)).widestGap, 1) << date;
            EXPECT_LE(InkOf(Tahoma(size, false), QLatin1String(date)).widestGap, 1) << date;
        }
    }
}

using ProgramFontsWindowTest = WindowTest;

long InkOf(QWidget* widget)
{
    const QImage picture = widget->grab().toImage();
    long ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ink += 255 - qGray(picture.pixel(x, y));
    }
    return ink;
}

// The captions of the buttons as the window draws them: the same button with its caption in
// the regular face carries clearly less ink.
TEST_F(ProgramFontsWindowTest, ButtonCaptionsReadBold)
{
    ShowMain();
    for (const char* name : {"Encriptar", "BitBtn6"}) {
        auto* button = Find<QWidget>(name);
        const long bold = InkOf(button);
        QFont regular = button->font();
        regular.setBold(false);
        button->setFont(regular);
        const long plain = InkOf(button);
        EXPECT_GE(bold * 100, plain * 103) << name << ": " << bold << " vs " << plain;
    }
}

// Lines of the message area as far apart as Windows sets them: 16 pixels for Tahoma 10 pt, so
// the accent of a capital never reaches the line above.
TEST_F(ProgramFontsWindowTest, LinesOfTextAreasDoNotTouch)
{
    ShowMain();
    auto* texto = Find<QPlainTextEdit>("Texto");
    texto->setPlainText(QStringLiteral("Canción\nÁrbol\nÉxito"));
    QTextCursor cursor(texto->document());
    const int first = texto->cursorRect(cursor).top();
    cursor.movePosition(QTextCursor::NextBlock);
    const int second = texto->cursorRect(cursor).top();
    EXPECT_EQ(second - first, 16);
    const QFontMetrics metrics(texto->font());
    EXPECT_GE(metrics.lineSpacing(), metrics.boundingRect(QStringLiteral("ÁÉ")).height());

    // The about memos: lines 13 pixels apart on the screen, as MS Sans Serif 8 pt sets them,
    // at every scale, and never closer than their capitals with accents are high.
    form2->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form2));
    const auto pitchOf = [](auto* memo) {
        QTextCursor line(memo->document());
        const int top = memo->cursorRect(line).top();
        line.movePosition(QTextCursor::NextBlock);
        return memo->cursorRect(line).top() - top;
    };
    const std::pair<QWidget*, int> memos[] = {
        {Find<QTextEdit>("Memo1", form2), pitchOf(Find<QTextEdit>("Memo1", form2))},
        {Find<QPlainTextEdit>("Memo2", form2), pitchOf(Find<QPlainTextEdit>("Memo2", form2))},
    };
    for (const auto& [memo, pitch] : memos) {
        const std::string name = memo->objectName().toStdString();
        EXPECT_GE(pitch, 13) << name;
        EXPECT_GE(pitch, QFontMetrics(memo->font()).boundingRect(QStringLiteral("ÁÉ")).height())
            << name;
    }
    form2->hide();
}

// On a scaled screen every text of both windows comes from an outline font, drawn at the
// screen's resolution; at 1x the about window keeps MS Sans Serif's bitmaps. The test runs
// once more at 1.5x and 2x (QT_SCALE_FACTOR).
TEST_F(ProgramFontsWindowTest, ScaledScreensGetOutlineFonts)
{
    const qreal ratio = qApp->devicePixelRatio();
    EXPECT_EQ(SansSerifFromBitmaps(ratio), ratio <= 1.0);
    for (QWidget* window : {static_cast<QWidget*>(form1.get()), static_cast<QWidget*>(form2)}) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            const QFontInfo shown(widget->font());
            const bool outline =
                QFontDatabase::isSmoothlyScalable(shown.family(), shown.styleName());
            if (ratio > 1.0 || shown.family() != QLatin1String("MS Sans Serif")) {
                EXPECT_TRUE(outline)
                    << widget->objectName().toStdString() << ": " << shown.family().toStdString();
            }
        }
    }
    const QFontInfo about(Find<QWidget>("Memo1", form2)->font());
    EXPECT_EQ(about.family(),
              ratio > 1.0 ? QStringLiteral("Tahoma") : QStringLiteral("MS Sans Serif"));
}

// The about texts fill their boxes, which have no scroll bars: at every scale each line of
// the text stays on one line of its box and the last one above the bottom, whatever face draws
// them. Runs again at 1.5x and 2x.
TEST_F(ProgramFontsWindowTest, AboutTextsFitTheirBoxes)
{
    form2->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form2));
    auto* memo1 = Find<QTextEdit>("Memo1", form2);
    for (QTextBlock block = memo1->document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    EXPECT_EQ(memo1->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(memo1->document()->size().height(), memo1->viewport()->height());

    auto* memo2 = Find<QPlainTextEdit>("Memo2", form2);
    // The end of the last line that shows something, before the text's final line break.
    QTextBlock last = memo2->document()->lastBlock();
    while (last.isValid() && last.text().isEmpty())
        last = last.previous();
    ASSERT_TRUE(last.isValid());
    QTextCursor end(last);
    end.movePosition(QTextCursor::EndOfBlock);
    EXPECT_LE(memo2->cursorRect(end).bottom(), memo2->viewport()->height());
    form2->hide();
}

} // namespace
} // namespace selvanor::test
