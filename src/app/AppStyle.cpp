// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppStyle.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QToolTip>
#include <QWidget>

int TAppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_LineEdit_PasswordCharacter:
        return '*';
    case SH_ToolTip_WakeUpDelay:
        return 500;
    case SH_UnderlineShortcut:
        return 1;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

namespace {

// Where the caption starts, as on Windows.
constexpr int kCaptionLeft = 8;
const QColor kFrameColour(0xD5, 0xDF, 0xE5);

// A group box without a check box in its caption (the option's sub-controls do not tell).
bool IsPlainGroupBox(const QWidget* widget)
{
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    return box != nullptr && !box->isCheckable();
}

} // namespace

QRect TAppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl subControl, const QWidget* widget) const
{
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || group == nullptr || !IsPlainGroupBox(widget))
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect box = option->rect;
    const int captionHeight = option->fontMetrics.height();
    const QRect frame = box.adjusted(0, captionHeight / 2, 0, 0);
    switch (subControl) {
    case SC_GroupBoxFrame:
        return frame;
    case SC_GroupBoxLabel:
        if (group->text.isEmpty())
            return QRect();
        return QRect(box.left() + kCaptionLeft, box.top(),
                     option->fontMetrics.horizontalAdvance(group->text), captionHeight);
    case SC_GroupBoxContents:
        return frame.adjusted(2, 2, -2, -2);
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

void TAppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const
{
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || group == nullptr || !IsPlainGroupBox(widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    if (group->subControls & SC_GroupBoxFrame) {
        // Drawn here: Fusion's frame keeps a margin of its own for a caption above it. The
        // colour is the light border of Windows' themed group boxes.
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        painter->save();
        painter->setClipRegion(QRegion(option->rect).subtracted(caption));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(kFrameColour);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
        painter->restore();
    }
    if ((group->subControls & SC_GroupBoxLabel) && !group->text.isEmpty()) {
        int alignment = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
            alignment |= Qt::TextHideMnemonic;
        painter->save();
        painter->setPen(group->palette.windowText().color());
        proxy()->drawItemText(painter, caption, alignment, group->palette,
                              group->state & State_Enabled, group->text, QPalette::WindowText);
        painter->restore();
    }
}

bool TTooltipTiming::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!widget->toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), widget->toolTip(), widget, widget->rect(),
                               kShowForMs);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
