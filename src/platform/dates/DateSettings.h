// SPDX-License-Identifier: GPL-3.0-or-later
// What the date writer and reader take from the user's locale, and today's date.
//
// Every text here is UTF-8, and so are the date texts written with it: they go into the date
// fields as text, like a date text the user types, and become Windows-1252 bytes only where the
// key text is formed, which refuses a character that code page cannot hold.
#pragma once

#include "platform/dates/Date.h"

#include <array>
#include <string>
#include <string_view>

namespace selvanor {

// What a locale that gives nothing leaves in place.
inline constexpr std::string_view kDefaultShortDatePattern = "m/d/yy";
inline constexpr char32_t kDefaultDateSeparator = U'/';

struct TDateSettings
{
    // In the date writer's pattern language (see DateWriter.h).
    std::string shortDatePattern{kDefaultShortDatePattern};
    // What "/" writes and what the reader expects between numbers; NUL writes nothing.
    char32_t dateSeparator = kDefaultDateSeparator;
    std::array<std::string, 12> shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> longMonthNames = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
    // Sunday first, as DayOfWeek counts.
    std::array<std::string, 7> shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> longDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
    // A two-digit year is put within this many years before today's year and the years after.
    int twoDigitYearCenturyWindow = 50;
    TDate today;
};

} // namespace selvanor
