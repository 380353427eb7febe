// SPDX-License-Identifier: GPL-3.0-or-later
// Input given while a command works: queued by the window system as it is from a real mouse and
// keyboard, and dropped when the command ends, so that nothing acts on the command's result.
#include "WindowFixture.h"

#include "Memo.h"
#include "sealing/TextSealing.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <string>
#include <vector>

namespace selvanor::test {
namespace {

using TCommandWorkTest = WindowTest;
using TAsync = QWindowSystemInterface::AsynchronousDelivery;

// A click on a control, queued as the window system queues one while the program is busy.
void QueueClick(QWidget* window, QWidget* control)
{
    const QPointF at = control->mapTo(window, control->rect().center());
    const QPointF global = window->mapToGlobal(at);
    QWindowSystemInterface::handleMouseEvent<TAsync>(window->windowHandle(), at, global,
                                                     Qt::LeftButton, Qt::LeftButton,
                                                     QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<TAsync>(window->windowHandle(), at, global,
                                                     Qt::NoButton, Qt::LeftButton,
                                                     QEvent::MouseButtonRelease);
}

void QueueKeys(QWidget* window, const QString& text)
{
    for (const QChar c : text) {
        const int key = c.toUpper().unicode();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleKeyEvent<TAsync>(window->windowHandle(), type, key,
                                                           Qt::NoModifier, QString(c));
    }
}

TEST_F(TCommandWorkTest, InputGivenWhileACommandWorksIsDroppedAndALaterPressWorks)
{
    ShowMain();
    auto* area = Find<TMemo>("Texto");
    auto* password = Find<QLineEdit>("TPassword");
    QWidget* window = form1.get();
    const std::string plain = "mensaje confidencial";
    const std::string sealed = EncriptarTexto(plain, "clave");
    struct TCase
    {
        const char* name;
        std::function<void()> queue;
    };
    const std::vector<TCase> cases = {
        {"Encriptar clicked again", [&] { QueueClick(window, Find<QWidget>("Encriptar")); }},
        {"DesEncriptar clicked", [&] { QueueClick(window, Find<QWidget>("Desencriptar")); }},
        {"LIMPIAR clicked", [&] { QueueClick(window, Find<QWidget>("BitBtn8")); }},
        {"keys typed into the area",
         [&] {
             area->setFocus();
             QueueKeys(window, QStringLiteral("xyz"));
         }},
        {"Alt+E in the password",
         [&] {
             password->setFocus();
             for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                 QWindowSystemInterface::handleKeyEvent<TAsync>(window->windowHandle(), type,
                                                                Qt::Key_E, Qt::AltModifier);
         }},
        {"a click into the area and keys", [&] {
             // The focus where a click on Encriptar left it.
             Find<QWidget>("Encriptar")->setFocus();
             QueueClick(window, area->viewport());
             QueueKeys(window, QStringLiteral("xyz"));
         }}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        area->SetWin1252Text(plain);
        password->setText(QStringLiteral("clave"));
        c.queue();
        form1->EncriptarClick();
        QCoreApplication::processEvents();
        EXPECT_EQ(area->Win1252Text(), sealed);
        EXPECT_EQ(password->text(), QStringLiteral("clave"));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // Keys typed into the password while the area is sealed stay in the password, where the user
    // typed them; the command used the password as it was.
    area->SetWin1252Text(plain);
    password->setText(QStringLiteral("clave"));
    password->setFocus();
    QueueKeys(window, QStringLiteral("xyz"));
    form1->EncriptarClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(area->Win1252Text(), sealed);
    EXPECT_EQ(password->text(), QStringLiteral("clavexyz"));
    password->setText(QStringLiteral("clave"));

    // Input after the command has ended acts as usual.
    QTest::mouseClick(Find<QWidget>("Encriptar"), Qt::LeftButton);
    EXPECT_EQ(area->Win1252Text(), EncriptarTexto(sealed, "clave"));
    QTest::mouseClick(Find<QWidget>("Desencriptar"), Qt::LeftButton);
    EXPECT_EQ(area->Win1252Text(), sealed);
    QueueKeys(window, QStringLiteral("ab"));
    password->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(password->text(), QStringLiteral("claveab"));
}

TEST_F(TCommandWorkTest, BusyCursorShowsWhileTheCommandWorks)
{
    ShowMain();
    Find<QLineEdit>("TPassword")->setText(QStringLiteral("clave"));
    auto* area = Find<TMemo>("Texto");
    area->SetWin1252Text("texto");
    Qt::CursorShape seen = Qt::ArrowCursor;
    // The area's text is read at work: the cursor then is the one the user sees.
    QObject::connect(area->document(), &QTextDocument::contentsChange, [&] {
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            seen = cursor->shape();
    });
    form1->EncriptarClick();
    EXPECT_EQ(seen, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace selvanor::test
