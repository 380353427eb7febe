// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard as a user meets it: keys go in through the window, as the window system delivers
// them, so Qt's own shortcuts run first exactly as in the program.
#include "WindowFixture.h"

#include "ModalWatcher.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace selvanor::test {
namespace {

class AccessKeysTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ShowMain();
    }

    // Presses a key in the window while control has the focus; returns the boxes shown. Any
    // other window the key opens (a file dialog, the about window) is closed again.
    std::vector<TBoxSeen> Press(QWidget* control, char key, Qt::KeyboardModifiers modifiers)
    {
        return Press(control, [&] { QTest::keyClick(form1->windowHandle(), key, modifiers); });
    }
    std::vector<TBoxSeen> Press(QWidget* control, const std::function<void()>& keys)
    {
        // A dialog the last key opened may have left another window active.
        form1->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form1.get()));
        control->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }));
        return RunAnsweringBoxes(
            [&] {
                keys();
                QTest::qWait(250); // Qt presses a button for its shortcut after an animation
            },
            [](QWidget* modal) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            });
    }
};

// The empty password makes the encrypt and decrypt buttons show their notice: one box per press.
TEST_F(AccessKeysTest, AltWithShiftPressesTheButtonFromEveryControl)
{
    for (const char* name : {"Texto", "TPassword", "DiaMesAno", "Desencriptar", "RadioItem0"}) {
        SCOPED_TRACE(name);
        auto* control = Find<QWidget>(name);
        for (const char key : {'E', 'D'}) {
            SCOPED_TRACE(key);
            const auto boxes = Press(control, key, Qt::AltModifier | Qt::ShiftModifier);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, QStringLiteral("Se requiere de un password para continuar"));
        }
    }
    EXPECT_TRUE(Find<QLineEdit>("TPassword")->text().isEmpty());
    EXPECT_TRUE(Find<QPlainTextEdit>("Texto")->toPlainText().isEmpty());
}

TEST_F(AccessKeysTest, AltWithAKeyThatIsNoAccessKeyTypesNothing)
{
    struct TKey
    {
        char key;
        Qt::KeyboardModifiers modifiers;
    };
    const TKey keys[] = {
        {'x', Qt::AltModifier},
        {'z', Qt::AltModifier},
        {'1', Qt::AltModifier},
        {'-', Qt::AltModifier},
        {'X', Qt::AltModifier | Qt::ShiftModifier},
        {'!', Qt::AltModifier | Qt::ShiftModifier},
        {'5', Qt::AltModifier | Qt::KeypadModifier},
    };
    for (const char* name : {"TPassword", "Texto", "DiaMesAno", "Year"}) {
        SCOPED_TRACE(name);
        auto* control = Find<QWidget>(name);
        auto* line = qobject_cast<QLineEdit*>(control);
        auto* area = qobject_cast<QPlainTextEdit*>(control);
        const auto text = [&] { return line ? line->text() : area->toPlainText(); };
        const QString before = text();
        for (const TKey& k : keys) {
            SCOPED_TRACE(k.key);
            EXPECT_TRUE(Press(control, k.key, k.modifiers).empty());
            EXPECT_EQ(text(), before);
        }
        // Typing itself still works, Shift included.
        Press(control, 'q', Qt::NoModifier);
        Press(control, 'Q', Qt::ShiftModifier);
        EXPECT_EQ(text(), before + QStringLiteral("qQ"));
    }
}

TEST_F(AccessKeysTest, EnterAndKeypadEnterPressTheFocusedButton)
{
    for (const char* name : {"Encriptar", "Desencriptar", "AbrirArchivo", "GuardarArchivo",
                             "Informacion", "BitBtn6", "BitBtn7", "BitBtn8"}) {
        SCOPED_TRACE(name);
        auto* button = Find<QAbstractButton>(name);
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        Press(button, [&] { QTest::keyClick(form1->windowHandle(), Qt::Key_Return); });
        EXPECT_EQ(clicks.size(), 1);
        Press(button,
              [&] { QTest::keyClick(form1->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier); });
        EXPECT_EQ(clicks.size(), 2);
    }
    // Enter keeps its meaning elsewhere: a line break in the message area, nothing on a field.
    auto* texto = Find<QPlainTextEdit>("Texto");
    EXPECT_TRUE(
        Press(texto, [&] { QTest::keyClick(form1->windowHandle(), Qt::Key_Return); }).empty());
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("\n"));
    EXPECT_TRUE(Press(Find<QWidget>("TPassword"), [&] {
                    QTest::keyClick(form1->windowHandle(), Qt::Key_Return);
                }).empty());
}

TEST_F(AccessKeysTest, HeldEnterPressesOnce)
{
    auto* button = Find<QAbstractButton>("BitBtn8");
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    Press(button, [&] {
        QTest::keyPress(form1->windowHandle(), Qt::Key_Return);
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                           true);
        QApplication::sendEvent(button, &repeated);
        QTest::keyRelease(form1->windowHandle(), Qt::Key_Return);
    });
    EXPECT_EQ(clicks.size(), 1);
}

} // namespace
} // namespace selvanor::test
