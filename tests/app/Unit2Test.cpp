// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "ModalWatcher.h"
#include "TextCodec.h"
#include "sealing/TextSealing.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <cmath>

namespace selvanor::test {
namespace {

using TForm2Test = WindowTest;

// Runs the about command; while the window is shown, during runs and then closes it. Returns
// the message boxes that opened meanwhile.
std::vector<TBoxSeen> WhileAboutIsShown(TForm1* form1, const std::function<void(TForm2*)>& during)
{
    // The handler runs while InformacionClick is still on the stack, so during works inside the
    // command and must return before the window can be closed. A fatal assertion in during only
    // leaves that callback; the closing click still follows.
    return RunAnsweringBoxes([&] { form1->InformacionClick(); },
                             [&](QWidget* modal) {
                                 auto* about = qobject_cast<TForm2*>(modal);
                                 // A modal widget of another type makes the cast give null, so
                                 // during runs for the about window alone.
                                 if (about == nullptr)
                                     return;
                                 // Activation comes through the window system's queue.
                                 EXPECT_TRUE(QTest::qWaitForWindowActive(about));
                                 during(about);
                                 // The about pointer is used again here, so during must leave the
                                 // window alive and its Cerrar child clickable.
                                 QTest::mouseClick(about->findChild<QWidget*>("Cerrar"),
                                                   Qt::LeftButton);
                             });
}

TEST_F(TForm2Test, LayoutAndTexts)
{
    EXPECT_EQ(form2->size(), QSize(468, 669));
    EXPECT_EQ(form2->windowTitle(), QStringLiteral("Acerca del programa"));
    // The rectangles are in parent coordinates and stack down the window: Titulo's 21 rows plus
    // Shape1's 648 make the form's 669, and Memo2 ends at 490 + 118 = 608, above Image1 at 611.
    const std::vector<std::pair<const char*, QRect>> bounds = {
        {"Titulo", {0, 0, 468, 21}},   {"Shape1", {0, 21, 468, 648}}, {"Cerrar", {449, 2, 16, 15}},
        {"Image1", {3, 611, 462, 55}}, {"Memo1", {1, 22, 466, 465}},  {"Memo2", {5, 490, 456, 118}},
    };
    for (const auto& [name, rect] : bounds)
        EXPECT_EQ(Find<QWidget>(name, form2)->geometry(), rect) << name;
    auto* label2 = Find<QLabel>("Label2", form2);
    EXPECT_EQ(label2->pos(), QPoint(5, 3));
    // The label's size follows the font, so only its position is a fixed number.
    ExpectSizedToItsText(label2);
    // This is the size of the stored picture, which is larger than the 462 by 55 label that shows
    // it.
    EXPECT_EQ(Find<QLabel>("Image1", form2)->pixmap().size(), QSize(900, 75));

    auto* memo1 = Find<QTextEdit>("Memo1", form2);
    EXPECT_TRUE(memo1->isReadOnly());
    const QStringList lines = memo1->toPlainText().split(u'\n');
    // Splitting 34 terminated lines leaves an empty 35th piece. The check is fatal because the
    // loops below index the list directly.
    ASSERT_EQ(lines.size(), 35) << "34 lines, each followed by a line break";
    // Line numbers count from 1, hence the line - 1 below. Trailing and doubled spaces are part of
    // the expected text.
    const std::vector<std::pair<int, const char*>> quoted = {
        {1, "Programación y diseño:"},
        {6,
         "Este programa utiliza el estándar de Advanced Encryption Standard (AES) encriptando la "},
        {8, "cifrado  de 256 bits (el mas alto), adoptado por el gobierno de los Estados Unidos de "
            "Norte "},
        {9, "América como estándar de cifrado; utiliza una llave única para cifrar/descifrar "
            "cualquier mensaje."},
        {15, "recomendable utilizar este tipo de software."},
        {17, "Una vez que la información sea encriptada, no podrá ser recuperada si no se conoce "
             "el password, "},
        {23, "no sera posible descifrar el mensaje."},
        {25, "Más información sobre el estándar AES"},
        {28, "Agradecimientos:"},
        {33, "Dedicatoria:"},
    };
    for (const auto& [line, text] : quoted)
        EXPECT_EQ(lines[line - 1], QString::fromUtf8(text)) << line;
    for (const int empty : {5, 10, 16, 19, 24, 27, 29, 32})
        EXPECT_TRUE(lines[empty - 1].isEmpty()) << empty;
    // The mask drops the vertical alignment bits, so only horizontal centring is compared, empty
    // blocks included.
    for (QTextBlock block = memo1->document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// The sample's glyphs start on a device pixel inside its area, whatever the scale: at 1.5 its
// left edge (5 at 1x) falls at 7.5, and text drawn from there loses its first column.
TEST_F(TForm2Test, SampleStartsInsideItsAreaAtAnyScale)
{
    auto* memo2 = Find<QPlainTextEdit>("Memo2", form2);
    const qreal scale = form2->screen()->devicePixelRatio();
    const qreal margin = memo2->document()->documentMargin();
    const qreal edge = (memo2->x() + memo2->contentsRect().x()) * scale;
    // Both sides are in device pixels. With an edge at 7.5 the first whole pixel is 8: a margin of
    // 0 gives floor(7.5) = 7 and fails, while a margin of 4 gives floor(13.5) = 13 and passes.
    EXPECT_GE(std::floor(edge + margin * scale), std::ceil(edge)) << "scale " << scale;
    // Every line of the sample still fits on one line of the area.
    for (QTextBlock block = memo2->document()->begin(); block.isValid(); block = block.next()) {
        // The margin counts twice, once for each side; a wider line would wrap.
        EXPECT_LE(QFontMetricsF(memo2->font()).horizontalAdvance(block.text()) + 2 * margin,
                  memo2->contentsRect().width())
            << block.text().toStdString();
    }
}

TEST_F(TForm2Test, SampleMessageOpensWithItsPassword)
{
    const QString sample = Find<QPlainTextEdit>("Memo2", form2)->toPlainText();
    const QStringList lines = sample.split(u'\n');
    ASSERT_EQ(lines.size(), 10);
    // The full lines and the short one make 8 * 64 + 28 = 540 characters. The tenth piece is not
    // measured here, but the comparison at the end of the test covers it.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lines[i].size(), 64);
    EXPECT_EQ(lines[8].size(), 28);
    EXPECT_TRUE(lines[8].endsWith(u'=') && !lines[8].endsWith(QStringLiteral("==")));
    // The codec takes Windows-1252 bytes, not a QString, so the 392 below counts one byte per
    // character.
    const std::string opened = DesencriptarTexto(WidgetTextToWin1252(sample), "Selva-2026");
    EXPECT_EQ(opened.size(), 392u);
    EXPECT_EQ(opened.substr(0, 5), "Hola:");
    // Sealing the opened text again must give the same characters, line breaks included. This
    // holds only while the output depends on nothing but text and password; a random element would
    // break it.
    EXPECT_EQ(EncriptarTexto(opened, "Selva-2026"), WidgetTextToWin1252(sample));
}

TEST_F(TForm2Test, ModalWhileShownAndFocusReturns)
{
    ShowMain();
    auto* texto = Find<QWidget>("Texto");
    texto->setFocus();
    // Starts false so that the test also fails if the callback never runs.
    bool shownModal = false;
    const auto notices = WhileAboutIsShown(form1.get(), [&](TForm2* about) {
        shownModal = about->isVisible() && QApplication::activeModalWidget() == about;
        // Focus arrives through events after the window shows, so it is polled, and focusWidget()
        // may be null meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([] {
            return QApplication::focusWidget() &&
                   QApplication::focusWidget()->objectName() == "Memo1";
        }));
        // A click on the main window's encrypt button (empty password) would show a notice.
        // The input goes through the window system, where modality applies.
        auto* encrypt = Find<QWidget>("Encriptar");
        // The click goes to the native window, so the button's centre is converted to main window
        // coordinates.
        const QPoint at = encrypt->mapTo(form1.get(), encrypt->rect().center());
        QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {}, at);
        QTest::keyClick(form1->windowHandle(), Qt::Key_E, Qt::AltModifier);
        // Leaves time for a notice to open while the about window is still up; it would then
        // appear in notices.
        QTest::qWait(250);
    });
    EXPECT_TRUE(shownModal);
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(form2->isVisible());
    // There is no polling here: focus must already be back when the command returns.
    EXPECT_EQ(QApplication::focusWidget(), texto);
}

TEST_F(TForm2Test, ReopensWhereItWasLeftWithItsFocus)
{
    ShowMain();
    QPoint moved;
    WhileAboutIsShown(form1.get(), [&](TForm2* about) {
        auto* title = about->findChild<QWidget*>("Titulo");
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(30, 5));
        // Positions are local to the title, so the pointer is moved 17 right and 9 down from the
        // press point.
        QTest::mouseMove(title, QPoint(30 + 17, 5 + 9));
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(30 + 17, 5 + 9));
        // The position is read after the drag and kept outside the callback, so the second showing
        // is compared with where the window really ended up.
        moved = about->pos();
        // Memo2 differs from Memo1, which has the focus on a first showing, so a remembered focus
        // can be told from the initial one.
        about->findChild<QWidget*>("Memo2")->setFocus();
    });
    WhileAboutIsShown(form1.get(), [&](TForm2* about) {
        EXPECT_EQ(about->pos(), moved);
        EXPECT_TRUE(QTest::qWaitFor([] {
            return QApplication::focusWidget() &&
                   QApplication::focusWidget()->objectName() == "Memo2";
        }));
    });
}

// The main window makes its about window when the about command first needs it, and shows that
// same window each time after.
TEST(TForm1About, MadeOnFirstUseAndKept)
{
    // A main window of its own is needed, since the fixture's tests already have an about window
    // at hand in form2.
    TForm1 form1;
    form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    EXPECT_EQ(form1.findChild<TForm2*>(), nullptr);
    std::vector<TForm2*> shown;
    for (int i = 0; i < 2; ++i)
        WhileAboutIsShown(&form1, [&](TForm2* about) { shown.push_back(about); });
    // Fatal, because both entries are read next; a showing that never reached the callback would
    // leave fewer.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(form1.findChildren<TForm2*>().size(), 1);
    // Asked for last, so that it is compared with a window the command itself brought up.
    EXPECT_EQ(&form1.AboutWindow(), shown[0]);
}

} // namespace
} // namespace selvanor::test
