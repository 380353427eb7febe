// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandWork.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace {

// Typing into the password or a date field, which no command changes: those keys still go
// where the user typed them. Alt with a letter presses a button, so it is dropped.
bool TypedIntoAField(const QEvent* event)
{
    const auto* field = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    if (field == nullptr || field->isReadOnly())
        return false;
    if (event->type() == QEvent::InputMethod)
        return true;
    return !(static_cast<const QKeyEvent*>(event)->modifiers() & Qt::AltModifier);
}

class TInputDrop : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            if (TypedIntoAField(event))
                return QObject::eventFilter(watched, event);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

TCommandWork::TCommandWork()
{
    // The cursor is sent to the window system with the next round of the event loop, which a
    // command that works seconds without one would otherwise show only once it is done. Input
    // stays queued meanwhile, for the destructor to drop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TCommandWork::~TCommandWork()
{
    DropQueuedInput();
}

void TCommandWork::DropQueuedInput()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    TInputDrop drop;
    application->installEventFilter(&drop);
    // Everything the window system holds for the program by now, delivered into the filter:
    // sync() makes a round trip to the window system between two passes of the event loop.
    if (qobject_cast<QGuiApplication*>(application) != nullptr)
        QGuiApplication::sync();
    else
        QCoreApplication::processEvents();
    application->removeEventFilter(&drop);
}
