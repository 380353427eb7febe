// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "Memo.h"
#include "MessageBoxes.h"
#include "ModalWatcher.h"
#include "WindowFrame.h"
#include "locale/SystemDateSettings.h"
#include "platform/dates/DateFields.h"

#include <QClipboard>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace selvanor::test {
namespace {

// One expected control, found by its object name. EveryControlHasItsPlaceTextAndFont turns each
// row into checks, so a new control is covered by adding a row, provided TextOf knows how to read
// the text of its kind.
struct TControl
{
    const char* name;
    const char* kind;   // a class the control must inherit
    const char* parent; // object name of its parent widget
    // In the parent's coordinates, as QWidget::geometry() gives them. A size of 0 x 0 marks a
    // label that sizes itself: then the row fixes its position alone.
    QRect bounds;
    // Null skips the text check. Other values are compared with the whole text, including the
    // ampersand that marks an access key.
    const char* text; // caption, label text or title; null when the control has none
    const char* family;
    int pointSize;
    bool bold;
};

// Positions add up through the parents: Encriptar at (7, 157) in Panel1, which is at (602, 0) in
// Panel2, itself at (0, 21), stands at (609, 178) in the window. The date fields have a null text
// because theirs depends on the day; ControlDetails checks DiaMesAno and Year, and also the radio
// items 1 and 2 that have no row here.
const TControl kControls[] = {
    {"Status", "QLabel", "TForm1", {0, 716, 798, 18}, nullptr, "Tahoma", 8, false},
    {"Titulo", "QLabel", "TForm1", {0, 0, 798, 21}, nullptr, "Tahoma", 8, false},
    {"Minimizar", "QLabel", "TForm1", {759, 2, 16, 15}, nullptr, "Tahoma", 8, false},
    {"Cerrar", "QLabel", "TForm1", {777, 2, 16, 15}, nullptr, "Tahoma", 8, false},
    {"Label2",
     "QLabel",
     "TForm1",
     {4, 3, 0, 0},
     "Selvanor v2.0  -  Encriptación de Texto Seguro - [Estandard AES - 256] Criptografía "
     "Simétrica",
     "Tahoma",
     8,
     true},
    {"Shape1", "TShape", "TForm1", {0, 21, 798, 695}, nullptr, "Tahoma", 8, false},
    {"Label1",
     "QLabel",
     "TForm1",
     {3, 718, 0, 0},
     "Programación y Dieño: Equipo Selvanor - Marzo 2011                                           "
     "        Programa totalmente gratuito y de libre distribución",
     "Tahoma",
     8,
     true},
    {"Panel2", "QWidget", "TForm1", {0, 21, 798, 695}, nullptr, "Tahoma", 8, false},
    {"Panel1", "QWidget", "Panel2", {602, 0, 196, 695}, nullptr, "Tahoma", 8, false},
    {"Image1", "QLabel", "Panel1", {16, 542, 161, 145}, nullptr, "Tahoma", 8, false},
    {"GroupBox1",
     "QGroupBox",
     "Panel1",
     {8, 3, 183, 45},
     " Password - Cifrado/Descifrado ",
     "Tahoma",
     7,
     true},
    {"TPassword", "QLineEdit", "GroupBox1", {7, 16, 168, 19}, "", "Tahoma", 7, true},
    {"Encriptar",
     "QToolButton",
     "Panel1",
     {7, 157, 181, 73},
     "&Encriptar Mensaje",
     "Tahoma",
     8,
     true},
    {"Desencriptar",
     "QToolButton",
     "Panel1",
     {7, 233, 181, 73},
     "&DesEncriptar Mensaje",
     "Tahoma",
     8,
     true},
    {"AbrirArchivo",
     "QToolButton",
     "Panel1",
     {7, 309, 181, 73},
     "&Abrir Archivo Encriptado",
     "Tahoma",
     8,
     true},
    {"GuardarArchivo",
     "QToolButton",
     "Panel1",
     {7, 386, 181, 73},
     "&Guardar Archivo Encriptado",
     "Tahoma",
     8,
     true},
    {"Informacion",
     "QToolButton",
     "Panel1",
     {7, 463, 181, 73},
     "&Información del Programa",
     "Tahoma",
     8,
     true},
    {"RadioGroup1",
     "QGroupBox",
     "Panel1",
     {8, 51, 183, 101},
     " Caducidad del mensaje ",
     "Tahoma",
     7,
     true},
    {"RadioItem0", "QRadioButton", "RadioGroup1", {8, 14, 72, 21}, "Ninguna", "Tahoma", 7, true},
    {"RadioItem3", "QRadioButton", "RadioGroup1", {8, 77, 72, 21}, "Un AÑO", "Tahoma", 7, true},
    {"DiaMesAno", "QLineEdit", "Panel1", {86, 85, 75, 18}, nullptr, "Tahoma", 8, true},
    {"MesAno", "QLineEdit", "Panel1", {86, 106, 54, 18}, nullptr, "Tahoma", 8, true},
    {"Year", "QLineEdit", "Panel1", {86, 127, 34, 18}, nullptr, "Tahoma", 8, true},
    {"FormatoAge", "QCheckBox", "Panel1", {86, 64, 100, 21}, "&Formato age", "Tahoma", 7, true},
    {"Texto", "QPlainTextEdit", "Panel2", {3, 2, 599, 640}, "", "Tahoma", 10, false},
    {"BitBtn6",
     "QPushButton",
     "Panel2",
     {5, 648, 191, 42},
     "&PEGAR desde el Portapapeles",
     "Tahoma",
     8,
     true},
    {"BitBtn7",
     "QPushButton",
     "Panel2",
     {204, 648, 191, 42},
     "&COPIAR al Portapapeles",
     "Tahoma",
     8,
     true},
    {"BitBtn8",
     "QPushButton",
     "Panel2",
     {406, 648, 191, 42},
     "&LIMPIAR caja de texto",
     "Tahoma",
     8,
     true},
};

// Tries one widget family after another, as Qt has no common accessor for a caption. A row in
// kControls with a non-null text needs its kind handled here.
QString TextOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    // The common base of tool buttons, push buttons, radio buttons and check boxes, so one cast
    // serves all four.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* area = qobject_cast<QPlainTextEdit*>(widget))
        return area->toPlainText();
    // A null QString compares equal to an empty one, so an unhandled kind looks like a control
    // with empty text.
    return QString();
}

using TForm1Test = WindowTest;

TEST_F(TForm1Test, EveryControlHasItsPlaceTextAndFont)
{
    // The height is the sum of the three bands in kControls: title bar 21, middle 695 and status
    // bar 18 make 734.
    EXPECT_EQ(form1->size(), QSize(798, 734));
    EXPECT_TRUE(form1->windowFlags() & Qt::FramelessWindowHint);
    // The name the taskbar and Alt+Tab show: the title drawn on the window.
    EXPECT_EQ(form1->windowTitle(), QStringLiteral("Selvanor v2.0 - Encriptación de Texto Seguro - "
                                                   "[Estandard AES - 256] Criptografía Simétrica"));
    // The label puts two spaces on either side of its first dash; simplified() reduces each run of
    // blanks to one, which gives the window title.
    EXPECT_EQ(form1->windowTitle(), Find<QLabel>("Label2")->text().simplified());
    for (const TControl& c : kControls) {
        SCOPED_TRACE(c.name);
        auto* widget = Find<QWidget>(c.name);
        // Stops the test here, since the checks below dereference the widget.
        ASSERT_NE(widget, nullptr);
        // Compares class names through the meta-object, base classes included, so Texto passes as
        // a QPlainTextEdit although its own class is TMemo.
        EXPECT_TRUE(widget->inherits(c.kind)) << widget->metaObject()->className();
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(c.parent));
        // QRect counts a rectangle without width or height as empty: Label2's {4, 3, 0, 0} takes
        // this branch and must stand at (4, 3).
        if (c.bounds.isEmpty()) {
            // A label sized to its text: the table gives its place, the font its size.
            EXPECT_EQ(widget->pos(), c.bounds.topLeft());
            ExpectSizedToItsText(Find<QLabel>(c.name));
        } else {
            EXPECT_EQ(widget->geometry(), c.bounds);
        }
        if (c.text != nullptr) {
            // The captions hold accented letters as UTF-8 bytes, which QLatin1String would read as
            // two characters each. Class, object and font names are plain ASCII.
            EXPECT_EQ(TextOf(widget), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(widget->font().family(), QLatin1String(c.family));
        EXPECT_EQ(widget->font().pointSize(), c.pointSize);
        EXPECT_EQ(widget->font().bold(), c.bold);
    }
}

// Covers what a row of kControls can't express: modes, policies, icons and texts that depend on
// the date.
TEST_F(TForm1Test, ControlDetails)
{
    EXPECT_EQ(Find<QLineEdit>("TPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Find<QLineEdit>("TPassword")->toolTip(),
              QStringLiteral("El password de Cifrado/Descifrado debera ser siempre el mismo"));
    // Filled from the user's settings when the window was created.
    const TDateSettings settings = SystemDateSettings();
    // Repeats the derivation the fields are expected to follow: today's date as text in the user's
    // format, then the year text taken from that same string.
    const std::string day = DayTextOfToday(settings);
    EXPECT_EQ(Find<QLineEdit>("DiaMesAno")->text(), QString::fromStdString(day));
    EXPECT_EQ(Find<QLineEdit>("Year")->text(),
              QString::fromStdString(MonthAndYearTexts(day, settings).yearText));

    auto* texto = Find<QPlainTextEdit>("Texto");
    // Tab must leave the area instead of being typed into it; the walk in TabOrder could not get
    // from Texto to BitBtn6 otherwise.
    EXPECT_TRUE(texto->tabChangesFocus());
    EXPECT_EQ(texto->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // With the bar always there, the width available for wrapping does not change when the text
    // outgrows the area.
    EXPECT_EQ(texto->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(texto->frameShape(), QFrame::NoFrame);

    // The index in this array is the number at the end of the object name RadioItem0 to
    // RadioItem3.
    const char* items[] = {"Ninguna", "Un DIA", "Un MES", "Un AÑO"};
    for (int i = 0; i < 4; ++i) {
        // The temporary string lives until the end of the statement, so the pointer from c_str()
        // is valid during the lookup.
        auto* item = Find<QRadioButton>(("RadioItem" + std::to_string(i)).c_str());
        EXPECT_EQ(item->parentWidget()->objectName(), QStringLiteral("RadioGroup1"));
        EXPECT_EQ(item->text(), QString::fromUtf8(items[i]));
        // Ninguna, item 0, is the one selected at the start.
        EXPECT_EQ(item->isChecked(), i == 0);
    }
    // The date fields stand on the rows of the items that use them, above the group.
    for (const auto& [field, item] :
         {std::pair{"DiaMesAno", "RadioItem1"}, {"MesAno", "RadioItem2"}, {"Year", "RadioItem3"}}) {
        auto* edit = Find<QLineEdit>(field);
        auto* radio = Find<QRadioButton>(item);
        // The radio button's geometry is relative to its group, the field's to Panel1, so one has
        // to be mapped before they are compared. RadioItem3 at (8, 77) in a group at (8, 51)
        // becomes (16, 128) and reaches column 87; Year starts at column 86, on the same rows, so
        // they overlap.
        const QRect itemInPanel(radio->mapTo(Find<QWidget>("Panel1"), QPoint(0, 0)), radio->size());
        EXPECT_TRUE(itemInPanel.intersects(edit->geometry())) << field;
    }
    for (const char* name :
         {"Encriptar", "Desencriptar", "AbrirArchivo", "GuardarArchivo", "Informacion"}) {
        auto* button = Find<QToolButton>(name);
        EXPECT_EQ(button->iconSize(), QSize(48, 48)) << name;
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << name;
        // An icon whose picture was not found yields a null pixmap, without any error of its own.
        EXPECT_FALSE(button->icon().pixmap(48, 48).isNull()) << name;
    }
}

// Checks the sizes as well as the presence, so that a picture swapped for another of different
// size is noticed.
TEST_F(TForm1Test, PicturesAreLoaded)
{
    for (const char* name : {"Titulo", "Status", "Minimizar", "Cerrar"})
        EXPECT_FALSE(Find<QLabel>(name)->pixmap().isNull()) << name;
    EXPECT_EQ(Find<QLabel>("Minimizar")->pixmap().size(), QSize(16, 15));
    // A single column of pixels as high as the bar, though the label is 798 wide. GrabbedPixels
    // reads column 600 to see that the colour reaches across.
    EXPECT_EQ(Find<QLabel>("Titulo")->pixmap().size(), QSize(1, 21));
    EXPECT_EQ(Find<QLabel>("Image1")->pixmap().size(), QSize(400, 387));
}

// Samples the window as rendered, children included. The coordinates are window coordinates and
// hold for a device pixel ratio of 1, because a grab is measured in device pixels.
TEST_F(TForm1Test, GrabbedPixels)
{
    ShowMain();
    const QImage image = form1->grab().toImage();
    EXPECT_EQ(image.pixelColor(600, 10), QColor(0x87, 0x07, 0x06)); // title bar row 10
    // Texto starts at (3, 23) in the window and measures 599 x 640, so this point lies well inside
    // it.
    EXPECT_EQ(image.pixelColor(300, 300), QColor(Qt::black));       // message area
    EXPECT_EQ(image.pixelColor(0, 300), QColor(0x80, 0x00, 0x00));  // outline, left edge
    // The bottom buttons end at row 710 (21 + 648 + 42 - 1) and the status bar starts at 716, so
    // row 713 falls on the panel between them.
    EXPECT_EQ(image.pixelColor(300, 713), QColor(Qt::white));       // panel background
    // The close picture: grey rows with a black cross.
    EXPECT_EQ(image.pixelColor(777 + 7, 2 + 7), QColor(Qt::black));
    // The picture's top left corner lies off the cross. The check above reads 7 pixels further in
    // both directions, near the middle of the 16 x 15 picture.
    EXPECT_EQ(image.pixelColor(777, 2), QColor(0x84, 0x82, 0x84));
}

// Walks the focus chain with real Tab presses. The list starts and ends with TPassword, so its 18
// names need 17 presses and also prove that the chain closes.
TEST_F(TForm1Test, TabOrder)
{
    ShowMain();
    // RadioItem0 stands for the whole radio group: Tab enters an exclusive group at its checked
    // button, and the other items are reached with the arrow keys.
    const QStringList expected = {
        "TPassword",  "Encriptar", "Desencriptar", "AbrirArchivo", "GuardarArchivo", "Informacion",
        "RadioItem0", "DiaMesAno", "MesAno",       "Year",         "FormatoAge",     "Texto",
        "BitBtn6",    "BitBtn7",   "BitBtn8",      "Minimizar",    "Cerrar",         "TPassword"};
    Find<QWidget>("TPassword")->setFocus();
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        // The key goes to whatever has the focus now, so each control gets its chance to keep the
        // Tab for itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
}

// Counts message boxes to tell whether a key acted as an access key or was typed. Alt with the
// letter works from the text area; the letter alone works where the focused control takes no text.
TEST_F(TForm1Test, AccessKeys)
{
    ShowMain();
    auto* texto = Find<QPlainTextEdit>("Texto");
    // With an empty password, pressing the encrypt button shows the password notice. Qt
    // presses a button for its Alt shortcut after a short animation, hence the wait.
    auto notices = [&](const std::function<void()>& keys) {
        // Returns how many boxes appeared while the keys were handled. The wait has to be inside
        // the callback, or the box would come up after the watch has ended.
        return RunAnsweringBoxes([&] {
                   keys();
                   QTest::qWait(250);
               })
            .size();
    };
    texto->setFocus();
    EXPECT_EQ(notices([&] { QTest::keyClick(texto, Qt::Key_E, Qt::AltModifier); }), 1u);
    texto->setFocus();
    EXPECT_EQ(notices([&] { QTest::keyClick(texto, Qt::Key_E); }), 0u);
    // A single letter also proves that the earlier Alt+E left nothing in the area.
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("e"));
    auto* decrypt = Find<QWidget>("Desencriptar");
    decrypt->setFocus();
    EXPECT_EQ(notices([&] { QTest::keyClick(decrypt, Qt::Key_E); }), 1u);
    auto* item = Find<QWidget>("RadioItem0");
    item->setFocus();
    // D belongs to Desencriptar, which asks for the password too, hence one box again.
    EXPECT_EQ(notices([&] { QTest::keyClick(item, Qt::Key_D); }), 1u);
    auto* password = Find<QLineEdit>("TPassword");
    password->setFocus();
    EXPECT_EQ(notices([&] { QTest::keyClick(password, Qt::Key_E); }), 0u);
    EXPECT_EQ(password->text(), QStringLiteral("e"));
}

// Six passes, three labels with either mouse button, each moving the window for real.
TEST_F(TForm1Test, DraggingByTitleBarAndLabelsFollowsThePointer)
{
    ShowMain();
    for (const char* name : {"Titulo", "Label2", "Label1"}) {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(name);
            auto* bar = Find<QWidget>(name);
            // Read anew in each pass, as the window stays where the previous pass dragged it.
            const QPoint start = form1->pos();
            QTest::mousePress(bar, button, {}, QPoint(5, 5));
            QTest::mouseMove(bar, QPoint(5 + 40, 5 + 25));
            QTest::mouseRelease(bar, button, {}, QPoint(5 + 40, 5 + 25));
            // From (5, 5) to (45, 30) on the label is a shift of (40, 25). It is read after the
            // release, so a release that moved the window once more would fail as well.
            EXPECT_EQ(form1->pos(), start + QPoint(40, 25));
        }
    }
}

TEST_F(TForm1Test, MinimiseAndClosePictures)
{
    ShowMain();
    const QPoint start = form1->pos();
    QTest::mouseClick(Find<QWidget>("Minimizar"), Qt::LeftButton);
    EXPECT_TRUE(form1->isMinimized());
    EXPECT_EQ(form1->pos(), start) << "a press on the picture does not drag";
    // Brings the window back first, so that the close picture is clicked on a window in its normal
    // state.
    form1->showNormal();
    QTest::mouseClick(Find<QWidget>("Cerrar"), Qt::LeftButton);
    // Qt still counts a minimised window as visible, so only closing or hiding it satisfies this.
    EXPECT_FALSE(form1->isVisible());
}

TEST_F(TForm1Test, ErrorLeavingAHandlerShowsErrorBoxAndChangesNothing)
{
    ShowMain();
    // Without a password the command would stop at its notice and not reach the text.
    Find<QLineEdit>("TPassword")->setText(QStringLiteral("clave"));
    auto* texto = Find<QPlainTextEdit>("Texto");
    texto->setPlainText(QStringLiteral("esto no es un mensaje encriptado"));
    const auto boxes = RunAnsweringBoxes(
        [&] { QTest::mouseClick(Find<QWidget>("Desencriptar"), Qt::LeftButton); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Stream read error."));
    EXPECT_EQ(boxes[0].title, ApplicationTitle());
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].buttons, QStringList{"OK"});
    EXPECT_TRUE(boxes[0].applicationModal);
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("esto no es un mensaje encriptado"));
    EXPECT_TRUE(form1->isVisible());
}

// Covers the application-wide style hints, the hiding of the password and the lifetime of a hint
// window.
TEST_F(TForm1Test, PasswordShowsStarsAndHintsShowForTheirTime)
{
    ShowMain();
    const QStyle* style = QApplication::style();
    EXPECT_EQ(style->styleHint(QStyle::SH_LineEdit_PasswordCharacter), '*');
    EXPECT_EQ(style->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);

    auto* password = Find<QLineEdit>("TPassword");
    password->setText(QStringLiteral("secreto"));
    EXPECT_EQ(password->displayText(), QStringLiteral("*******"));
    // Nor can it be copied out.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    // The clipboard was filled with a known word beforehand, so that a copy, even of the stars,
    // would show.
    password->selectAll();
    password->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
    EXPECT_FALSE(password->dragEnabled());

    // The hint of the message area appears on a help event and is gone after 2500 ms.
    auto* texto = Find<QWidget>("Texto");
    // Sending the event directly skips the 500 ms wake-up delay, so the hint's lifetime starts
    // almost at once.
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), texto->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(texto, &help);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1000));
    EXPECT_EQ(QToolTip::text(), texto->toolTip());
    // The lifetime is bracketed, not measured: still visible after about 2000 ms and gone before
    // about 4000, which leaves a slow machine room around 2500.
    QTest::qWait(2000);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

// Uses no fixture, because the window has to be built while the message handler below is
// installed.
TEST(WindowLayouts, BindEveryHandlerWithoutWarnings)
{
    // A Qt message handler is a plain function pointer, so the lambda can't capture anything; a
    // static list is reachable without that. Being static, it must be cleared for a repeated run.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings << message; });
    {
        // The inner block also destroys the window before the handler is put back, so messages
        // from its destruction are collected too.
        TForm1 form1;
        form1.AboutWindow();
    }
    qInstallMessageHandler(previous);
    // Qt reports a failed binding by name at run time, as a warning, and carries on. Warnings on
    // other matters are let through.
    for (const QString& warning : warnings) {
        EXPECT_FALSE(warning.contains(QLatin1String("No such slot"))) << warning.toStdString();
        EXPECT_FALSE(warning.contains(QLatin1String("No such signal"))) << warning.toStdString();
        EXPECT_FALSE(warning.contains(QLatin1String("connectSlotsByName")))
            << warning.toStdString();
    }
}

TEST(ApplicationTitle, ExecutableNameRule)
{
    // The title is the file name up to its first dot, with a capital first letter and the rest in
    // lower case: x.y.exe gives X and MiPrograma gives Miprograma. Nothing stands before the dot
    // of .oculto, so its title is empty.
    const std::vector<std::pair<QString, QString>> cases = {
        {"/usr/bin/selvanor", "Selvanor"},
        {"C:/Archivos de programa/Selvanor/selvanor.exe", "Selvanor"},
        {"C:/Programas/SELVANOR.EXE", "Selvanor"},
        {"/opt/x.y.exe", "X"},
        {"/opt/MiPrograma", "Miprograma"},
        {"/opt/.oculto", ""},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(ApplicationTitleFromPath(path), title) << path.toStdString();
}

TEST(WindowPlacement, CentredOnTheDesktopAndNeverNegative)
{
    // Half the spare room is added to the area's origin: (1280 - 798) / 2 = 241, and for an area
    // that starts at 60, 60 + (1860 - 798) / 2 = 591. Odd remainders round down. Where the window
    // is larger than the area, as with 728 - 734, the result is 0.
    const std::vector<std::tuple<QRect, QSize, QPoint>> cases = {
        {{0, 0, 1280, 1024}, {798, 734}, {241, 145}},
        {{0, 0, 1920, 1080}, {468, 669}, {726, 205}},
        {{0, 0, 640, 480}, {798, 734}, {0, 0}},
        {{0, 0, 799, 735}, {798, 734}, {0, 0}},
        {{0, 0, 3840, 1080}, {798, 734}, {1521, 173}},
        // Work areas beside a taskbar: at the bottom, left and top, and one too short.
        {{0, 0, 1366, 728}, {798, 734}, {284, 0}},
        {{0, 0, 1920, 1040}, {798, 734}, {561, 153}},
        {{60, 0, 1860, 1080}, {798, 734}, {591, 173}},
        {{0, 48, 1600, 852}, {468, 669}, {566, 139}},
        {{1920, 40, 1280, 984}, {798, 734}, {2161, 165}},
    };
    for (const auto& [desktop, size, expected] : cases)
        EXPECT_EQ(CenteredPosition(desktop, size), expected);
}

} // namespace
} // namespace selvanor::test

namespace selvanor::test {
namespace {

// Both boxes stand in the middle of the screen, wherever the main window is.
TEST_F(TForm1Test, BoxesAreCentredOnTheScreen)
{
    ShowMain();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const QPoint mainAt : {QPoint(0, 0), QPoint(300, 200)}) {
        form1->move(mainAt);
        for (const bool error : {false, true}) {
            SCOPED_TRACE(error ? "error box" : "message box");
            // Read once the box is up and active, as the user sees it, then closed with Enter.
            QRect shownAt;
            // Showing a box blocks until it is closed, so the reading is queued first and runs
            // inside the box's own event loop.
            QTimer::singleShot(0, [&] {
                QMessageBox* box = nullptr;
                EXPECT_TRUE(QTest::qWaitFor([&] {
                    box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    return box != nullptr;
                }));
                if (box == nullptr)
                    return;
                EXPECT_TRUE(QTest::qWaitForWindowActive(box));
                QTest::qWait(50);
                // Includes the window frame, so it is the whole box that has to be centred, not
                // its contents.
                shownAt = box->frameGeometry();
                // Ends the box's loop; the call that showed it returns and shownAt can be checked.
                QTest::keyClick(box, Qt::Key_Return);
            });
            if (error)
                ShowErrorBox(QStringLiteral("Cannot open clipboard"));
            else
                ShowMessage(QStringLiteral("Se requiere de un password para continuar"));
            // A default QRect is invalid, which catches a box that never came up.
            ASSERT_TRUE(shownAt.isValid());
            // QRect::center() rounds to whole pixels, so a box and a screen of different parity
            // can differ by one.
            EXPECT_LE((shownAt.center() - screen.center()).manhattanLength(), 1)
                << shownAt.x() << "," << shownAt.y() << " " << shownAt.width() << "x"
                << shownAt.height();
        }
    }
}

// Qt's own texts (file dialogs, the edit menus of the text fields) in Spanish, whatever the
// user's language.
TEST(QtTexts, AreSpanish)
{
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"QFileDialog", "Look in:"},          {"QFileDialog", "File &name:"},
        {"QPlatformTheme", "Cancel"},         {"QWidgetTextControl", "&Undo"},
        {"QWidgetTextControl", "Select All"}, {"QLineEdit", "&Paste"},
    };
    for (const auto& [context, english] : texts) {
        const QString shown = QCoreApplication::translate(context, english);
        EXPECT_FALSE(shown.isEmpty());
        // translate() returns the source text when it finds no translation, so a difference from
        // the English is what proves that one is loaded.
        EXPECT_NE(shown, QLatin1String(english)) << context << " " << english;
    }
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "Select All"),
              QStringLiteral("Seleccionar todo"));
    // The system's reasons for file errors stay the system's own.
    EXPECT_EQ(QCoreApplication::translate("QIODevice", "No such file or directory"),
              QStringLiteral("No such file or directory"));
}

} // namespace
} // namespace selvanor::test
