// SPDX-License-Identifier: GPL-3.0-or-later
// The look the window's controls share: "*" in password fields, group boxes drawn as Windows
// draws them, and the tooltip timing.
#pragma once

#include <QProxyStyle>

class TAppStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Group boxes: the frame fills the box from the middle of the caption's line down, and
    // the caption, near the left end, interrupts the frame's top edge.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Shows hints after the pointer rests 500 ms and removes them after 2500 ms.
class TTooltipTiming : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static constexpr int kShowForMs = 2500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
