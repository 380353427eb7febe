// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the three date fields get at start-up, in two steps so that the window can show the
// day text even when the second step fails:
//   day text     today written with the short date pattern
//   month text   the day text read back, written with "mm/yyyyy"
//   year text    the same date written with "yyyyy"
// The month and year texts have one form in every locale but the separator; the day text keeps
// the locale's own order and widths.
#pragma once

#include "platform/dates/DateSettings.h"

#include <string>
#include <string_view>

namespace selvanor {

inline constexpr std::string_view kMonthTextPattern = "mm/yyyyy";
inline constexpr std::string_view kYearTextPattern = "yyyyy";

struct TMonthAndYearTexts
{
    std::string monthText;
    std::string yearText;
};

std::string DayTextOfToday(const TDateSettings& settings);

// Raises EConvertError "'<dayText>' is not a valid date" when the day text does not read back;
// the caller then leaves the month and year fields as they were.
TMonthAndYearTexts MonthAndYearTexts(std::string_view dayText, const TDateSettings& settings);

} // namespace selvanor
