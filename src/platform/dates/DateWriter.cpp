// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/DateWriter.h"

#include "platform/text/Win1252.h"

#include <algorithm>
#include <cstddef>

namespace selvanor {

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char ToUpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendNumber(std::string& out, int value, std::size_t minDigits)
{
    const std::string digits = std::to_string(value);
    if (digits.size() < minDigits)
        out.append(minDigits - digits.size(), '0');
    out += digits;
}

} // namespace

std::string FormatDate(std::string_view pattern, const TDate& date, const TDateSettings& settings)
{
    std::string out;
    char lastLetter = ' ';
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = std::min(end + 1, pattern.size());
            continue;
        }
        if (c == '/') {
            if (settings.dateSeparator != U'\0')
                AppendUtf8(out, settings.dateSeparator);
            ++i;
            continue;
        }
        if (!IsAsciiLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        std::size_t count = 1;
        while (i + count < pattern.size() && pattern[i + count] == c)
            ++count;
        i += count;
        char element = ToUpperAscii(c);
        if (element == 'M' && lastLetter == 'H')
            element = 'N';
        lastLetter = element;
        switch (element) {
        case 'D':
            if (count <= 2)
                AppendNumber(out, date.day, count);
            else if (count == 3)
                out += settings.shortDayNames[static_cast<std::size_t>(DayOfWeek(date))];
            else
                out += settings.longDayNames[static_cast<std::size_t>(DayOfWeek(date))];
            break;
        case 'M':
            if (count <= 2)
                AppendNumber(out, date.month, count);
            else if (count == 3)
                out += settings.shortMonthNames[static_cast<std::size_t>(date.month - 1)];
            else
                out += settings.longMonthNames[static_cast<std::size_t>(date.month - 1)];
            break;
        case 'Y':
            if (count <= 2)
                AppendNumber(out, date.year % 100, 2);
            else
                AppendNumber(out, date.year, 4);
            break;
        case 'H':
        case 'N':
        case 'S':
            AppendNumber(out, 0, std::min<std::size_t>(count, 2));
            break;
        default:
            out.append(count, c);
            break;
        }
    }
    return out;
}

} // namespace selvanor
