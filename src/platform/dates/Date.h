// SPDX-License-Identifier: GPL-3.0-or-later
// A calendar date in the proleptic Gregorian calendar, years 1 to 9999.
#pragma once

namespace selvanor {

struct TDate
{
    int year = 1;
    int month = 1;
    int day = 1;

    friend bool operator==(const TDate&, const TDate&) = default;
};

bool IsLeapYear(int year);

// 28 to 31; the month must be 1 to 12.
int DaysInMonth(int year, int month);

// True when the year is 1 to 9999, the month 1 to 12 and the day within the month.
bool IsValidDate(int year, int month, int day);

// 0 for Sunday up to 6 for Saturday; the date must be valid.
int DayOfWeek(const TDate& date);

} // namespace selvanor
