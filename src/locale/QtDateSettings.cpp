// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/QtDateSettings.h"

#include "platform/dates/LocaleDateFormat.h"

namespace selvanor {

TDateSettings DateSettingsOfLocale(const QLocale& locale)
{
    TDateSettings settings;
    const TLocaleDateFormat format =
        DateFormatFromQt(locale.dateFormat(QLocale::ShortFormat).toStdString());
    settings.shortDatePattern = format.shortDatePattern;
    settings.dateSeparator = format.dateSeparator;
    for (int month = 1; month <= 12; ++month) {
        settings.shortMonthNames[month - 1] =
            locale.monthName(month, QLocale::ShortFormat).toStdString();
        settings.longMonthNames[month - 1] =
            locale.monthName(month, QLocale::LongFormat).toStdString();
    }
    // Qt counts weekdays from Monday = 1 to Sunday = 7; ours start on Sunday = 0.
    for (int weekday = 0; weekday < 7; ++weekday) {
        const int qtDay = weekday == 0 ? 7 : weekday;
        settings.shortDayNames[weekday] = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
        settings.longDayNames[weekday] = locale.dayName(qtDay, QLocale::LongFormat).toStdString();
    }
    return settings;
}

} // namespace selvanor
