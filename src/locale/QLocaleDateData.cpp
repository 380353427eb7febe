// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/QLocaleDateData.h"

namespace selvanor {

TLocaleDateData LocaleDateDataOfQLocale(const QLocale& locale)
{
    TLocaleDateData dates;
    dates.shortDateFormat = locale.dateFormat(QLocale::ShortFormat).toStdString();
    TDateSettings& names = dates.names;
    for (int month = 1; month <= 12; ++month) {
        names.shortMonthNames[month - 1] =
            locale.monthName(month, QLocale::ShortFormat).toStdString();
        names.longMonthNames[month - 1] =
            locale.monthName(month, QLocale::LongFormat).toStdString();
    }
    // Qt counts weekdays from Monday = 1 to Sunday = 7; ours start on Sunday = 0.
    for (int weekday = 0; weekday < 7; ++weekday) {
        const int qtDay = weekday == 0 ? 7 : weekday;
        names.shortDayNames[weekday] = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
        names.longDayNames[weekday] = locale.dayName(qtDay, QLocale::LongFormat).toStdString();
    }
    return dates;
}

} // namespace selvanor
