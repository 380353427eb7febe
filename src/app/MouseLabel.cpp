// SPDX-License-Identifier: GPL-3.0-or-later
#include "MouseLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// What a screen reader is told of a picture button: a push button, with the press action.
class TPictureButtonAccessible : public QAccessibleWidget
{
public:
    explicit TPictureButtonAccessible(TMouseLabel* label)
        : QAccessibleWidget(label, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("Click()"));
    }

    QAccessible::State state() const override
    {
        QAccessible::State buttonState = QAccessibleWidget::state();
        buttonState.focusable = true;
        return buttonState;
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            emit static_cast<TMouseLabel*>(widget())->Click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface* PictureButtonAccessible(const QString&, QObject* object)
{
    auto* label = qobject_cast<TMouseLabel*>(object);
    if (label != nullptr && label->IsButton())
        return new TPictureButtonAccessible(label);
    return nullptr;
}

} // namespace

TMouseLabel::TMouseLabel(QWidget* parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(PictureButtonAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void TMouseLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressGlobalPosition = event->globalPosition().toPoint();
    m_pressButton = event->button();
    m_leftPressed = event->button() == Qt::LeftButton;
    event->accept();
    emit MouseDown();
}

void TMouseLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_leftPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_leftPressed = false;
    event->accept();
    if (click)
        emit Click();
}

void TMouseLabel::keyPressEvent(QKeyEvent* event)
{
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter;
    if (IsButton() && press && !event->isAutoRepeat() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        emit Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TMouseLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!IsButton() || !hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
