// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a date text back as a date, with the order of the short date pattern and the date
// separator:
//   1. The order comes from the first of the letters d, m, y in the pattern, in any case, with e
//      counting as y: d gives day-month-year, y year-month-day, m or none month-day-year.
//   2. A number: spaces before it are skipped, then digits are taken while the value so far is
//      below 1000; at least one digit.
//   3. A number, the separator (spaces before it skipped), a number.
//   4. With another separator, a third number; the three are day, month and year in the order of
//      rule 1. A year written with at most two digits (leading zeros count) is put within the
//      two-digit-year window: base = current year - window, year = (base div 100) * 100 + number,
//      plus 100 when that is below base.
//   5. Without one, the year is the current year and the two numbers are day and month, day
//      first for the day-month-year order, month first otherwise.
//   6. One more separator and spaces may follow; then the text must end.
//   7. The date must exist (see IsValidDate).
#pragma once

#include "platform/dates/Date.h"
#include "platform/dates/DateSettings.h"

#include <optional>
#include <string_view>

namespace selvanor {

enum class TDateOrder
{
    MonthDayYear,
    DayMonthYear,
    YearMonthDay
};

TDateOrder DateOrderOf(std::string_view pattern);

std::optional<TDate> TryStrToDate(std::string_view text, const TDateSettings& settings);

// Raises EConvertError "'<text>' is not a valid date".
TDate StrToDate(std::string_view text, const TDateSettings& settings);

} // namespace selvanor
