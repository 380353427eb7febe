// SPDX-License-Identifier: GPL-3.0-or-later
#include "Shape.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::SetPenColor(const QColor& color)
{
    m_penColor = color;
    update();
}

void TShape::SetBrushColor(const QColor& color)
{
    m_brushColor = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_brushColor);
    painter.setPen(m_penColor);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
