// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle with a one-pixel outline and a solid fill.
#pragma once

#include <QColor>
#include <QWidget>

class TShape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor penColor READ PenColor WRITE SetPenColor)
    Q_PROPERTY(QColor brushColor READ BrushColor WRITE SetBrushColor)
public:
    explicit TShape(QWidget* parent = nullptr);

    QColor PenColor() const { return m_penColor; }
    void SetPenColor(const QColor& color);
    QColor BrushColor() const { return m_brushColor; }
    void SetBrushColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_penColor{0x80, 0x00, 0x00};
    QColor m_brushColor{Qt::white};
};
