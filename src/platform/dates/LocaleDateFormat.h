// SPDX-License-Identifier: GPL-3.0-or-later
// The short date pattern and date separator, made from what a locale source gives.
#pragma once

#include <string>
#include <string_view>

namespace selvanor {

struct TLocaleDateFormat
{
    std::string shortDatePattern; // in the date writer's pattern language, UTF-8
    char32_t dateSeparator;

    friend bool operator==(const TLocaleDateFormat&, const TLocaleDateFormat&) = default;
};

// From a Qt date format (QLocale::dateFormat, UTF-8): d dd ddd dddd, M MM MMM MMMM, yy yyyy,
// text in single quotes with '' for a quote, any other character as it stands. The pattern
// writes what Qt's own toString writes for the same date, digits aside (ours are always ASCII).
// The separator is the first character that separates the date's numbers. An empty format gives
// "m/d/yy" and "/"; a format with no character between two numbers gives "/".
TLocaleDateFormat DateFormatFromQt(std::string_view qtFormat);

// From the Windows locale values LOCALE_SSHORTDATE and LOCALE_SDATE (UTF-8). The short date
// format is taken as the pattern as it stands, as the platform's own date support does; the
// separator counts only when it is exactly one character. Empty values give "m/d/yy" and "/".
TLocaleDateFormat DateFormatFromWindows(std::string_view shortDate, std::string_view separator);

} // namespace selvanor
