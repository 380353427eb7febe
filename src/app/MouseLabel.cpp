// SPDX-License-Identifier: GPL-3.0-or-later
#include "MouseLabel.h"

#include <QMouseEvent>

TMouseLabel::TMouseLabel(QWidget* parent) : QLabel(parent) {}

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
