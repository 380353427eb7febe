// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a date with a pattern, the way the platform's date support does.
//
// The pattern is read from left to right. A run of the same letter is one element; letters match
// without regard to case, but a run goes on only while the very same character repeats ("dD" is
// two elements). The elements:
//   d, dd        day of the month; dd always with two digits
//   ddd, dddd    abbreviated, full weekday name (longer runs: full name)
//   m, mm        month number; mm always with two digits
//   mmm, mmmm    abbreviated month name; full name for mmmm and longer
//   y, yy        last two digits of the year, always two
//   yyy and up   the whole year, at least four digits ("yyyyy" gives four, not five)
//   h, n, s      hours, minutes, seconds: a date stands for its midnight, so 0 (00 when doubled);
//                an m run right after an h element, with no other letter between, means minutes
//   /            the date separator; nothing when the separator is NUL
//   'text' "text" the text without its quotes (an unclosed quote runs to the end)
// Any other character, other letters included, is written as it stands.
#pragma once

#include "platform/dates/Date.h"
#include "platform/dates/DateSettings.h"

#include <string>
#include <string_view>

namespace selvanor {

// The date must be valid; pattern and result are UTF-8.
std::string FormatDate(std::string_view pattern, const TDate& date, const TDateSettings& settings);

} // namespace selvanor
