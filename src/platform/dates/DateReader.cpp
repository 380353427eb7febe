// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/DateReader.h"

#include "platform/Errors.h"
#include "platform/text/Win1252.h"

#include <cstddef>
#include <string>

namespace selvanor {

namespace {

class TDateScanner
{
public:
    TDateScanner(std::string_view text, std::string_view separator)
        : m_text(text), m_separator(separator)
    {
    }

    // Rule 2; digits tells how many digits the number was written with.
    bool ScanNumber(int& value, std::size_t& digits)
    {
        SkipSpaces();
        value = 0;
        digits = 0;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9' &&
               value < 1000) {
            value = value * 10 + (m_text[m_pos] - '0');
            ++m_pos;
            ++digits;
        }
        return digits > 0;
    }

    bool ScanSeparator()
    {
        SkipSpaces();
        if (m_text.substr(m_pos, m_separator.size()) != m_separator)
            return false;
        m_pos += m_separator.size();
        return true;
    }

    void SkipSpaces()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
    }

    bool AtEnd() const { return m_pos == m_text.size(); }

private:
    std::string_view m_text;
    std::string_view m_separator;
    std::size_t m_pos = 0;
};

int PutInCenturyWindow(int twoDigitYear, const TDateSettings& settings)
{
    const int base = settings.today.year - settings.twoDigitYearCenturyWindow;
    int year = base / 100 * 100 + twoDigitYear;
    if (settings.twoDigitYearCenturyWindow > 0 && year < base)
        year += 100;
    return year;
}

} // namespace

TDateOrder DateOrderOf(std::string_view pattern)
{
    for (const char c : pattern) {
        switch (c) {
        case 'd':
        case 'D':
            return TDateOrder::DayMonthYear;
        case 'y':
        case 'Y':
        case 'e':
        case 'E':
            return TDateOrder::YearMonthDay;
        case 'm':
        case 'M':
            return TDateOrder::MonthDayYear;
        default:
            break;
        }
    }
    return TDateOrder::MonthDayYear;
}

std::optional<TDate> TryStrToDate(std::string_view text, const TDateSettings& settings)
{
    std::string separator;
    if (settings.dateSeparator == U'\0')
        separator.assign(1, '\0');
    else
        AppendUtf8(separator, settings.dateSeparator);
    TDateScanner scanner(text, separator);

    int first = 0, second = 0, third = 0;
    std::size_t firstDigits = 0, secondDigits = 0, thirdDigits = 0;
    if (!scanner.ScanNumber(first, firstDigits) || !scanner.ScanSeparator() ||
        !scanner.ScanNumber(second, secondDigits))
        return std::nullopt;

    const TDateOrder order = DateOrderOf(settings.shortDatePattern);
    TDate date;
    if (scanner.ScanSeparator()) {
        if (!scanner.ScanNumber(third, thirdDigits))
            return std::nullopt;
        std::size_t yearDigits = 0;
        switch (order) {
        case TDateOrder::MonthDayYear:
            date = {third, first, second};
            yearDigits = thirdDigits;
            break;
        case TDateOrder::DayMonthYear:
            date = {third, second, first};
            yearDigits = thirdDigits;
            break;
        case TDateOrder::YearMonthDay:
            date = {first, second, third};
            yearDigits = firstDigits;
            break;
        }
        if (yearDigits <= 2)
            date.year = PutInCenturyWindow(date.year, settings);
    } else if (order == TDateOrder::DayMonthYear) {
        date = {settings.today.year, second, first};
    } else {
        date = {settings.today.year, first, second};
    }

    scanner.ScanSeparator();
    scanner.SkipSpaces();
    if (!scanner.AtEnd() || !IsValidDate(date.year, date.month, date.day))
        return std::nullopt;
    return date;
}

TDate StrToDate(std::string_view text, const TDateSettings& settings)
{
    if (const auto date = TryStrToDate(text, settings))
        return *date;
    throw EConvertError("'" + std::string(text) + "' is not a valid date");
}

} // namespace selvanor
