// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/Date.h"

namespace selvanor {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

int DayOfWeek(const TDate& date)
{
    // Zeller's congruence on a year that starts in March, so that 29 February ends the year.
    const int y = date.month <= 2 ? date.year - 1 : date.year;
    const int m = date.month <= 2 ? date.month + 12 : date.month;
    const int saturdayFirst = (date.day + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
    return (saturdayFirst + 6) % 7;
}

} // namespace selvanor
