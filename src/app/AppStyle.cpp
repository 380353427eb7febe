#include "AppStyle.h"

#include <QHelpEvent>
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
