// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFrame.h"

#include "MouseLabel.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Follows the pointer until the button is released, for platforms without a system move.
class TPointerFollower : public QObject
{
public:
    TPointerFollower(QWidget* window, const QPoint& pressGlobalPosition)
        : m_window(window), m_pressGlobalPosition(pressGlobalPosition), m_windowStart(window->pos())
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && m_window) {
            const auto* move = static_cast<QMouseEvent*>(event);
            m_window->move(m_windowStart +
                           (move->globalPosition().toPoint() - m_pressGlobalPosition));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPoint m_pressGlobalPosition;
    QPoint m_windowStart;
};

} // namespace

void StartWindowDrag(QWidget* window, const QPoint& pressGlobalPosition, Qt::MouseButton button)
{
    window = window->window();
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // X11 window managers move for the left button only: a move they start while another
    // button is held never gives Qt that button's release, and the next left-button move then
    // starts from the old grab point. Wayland has nothing but the system move.
    const bool systemMove =
        button == Qt::LeftButton || QGuiApplication::platformName() == QLatin1String("wayland");
    QWindow* handle = window->windowHandle();
    if (systemMove && handle != nullptr && handle->startSystemMove())
        return;
    new TPointerFollower(window, pressGlobalPosition);
}

void StartWindowDragFrom(QWidget* window, const QObject* pressedLabel)
{
    const auto* label = qobject_cast<const TMouseLabel*>(pressedLabel);
    if (label != nullptr)
        StartWindowDrag(window, label->PressGlobalPosition(), label->PressButton());
    else
        StartWindowDrag(window, QCursor::pos());
}

void MinimizeApplication()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow())
            widget->showMinimized();
    }
}

QPoint CenteredPosition(const QRect& area, const QSize& windowSize)
{
    const int x = std::max((area.width() - windowSize.width()) / 2, 0);
    const int y = std::max((area.height() - windowSize.height()) / 2, 0);
    return area.topLeft() + QPoint(x, y);
}

void CenterInWorkArea(QWidget* window)
{
    QScreen* screen = window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr)
        window->move(CenteredPosition(screen->availableGeometry(), window->size()));
}
