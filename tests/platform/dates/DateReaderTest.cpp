// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/DateReader.h"

#include "platform/Errors.h"
#include "platform/dates/DatePrinting.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace selvanor {
namespace {

TDateSettings Settings(const char* pattern, char32_t separator, TDate today = {2025, 12, 13})
{
    TDateSettings settings;
    settings.shortDatePattern = pattern;
    settings.dateSeparator = separator;
    settings.today = today;
    return settings;
}

TEST(DateOrderOf, FirstOfDMYLettersInAnyCaseWithEAsY)
{
    const std::vector<std::pair<const char*, TDateOrder>> cases = {
        {"dd/mm/yyyy", TDateOrder::DayMonthYear},
        {"m/d/yy", TDateOrder::MonthDayYear},
        {"yyyy-mm-dd", TDateOrder::YearMonthDay},
        {"DD.MM.YY", TDateOrder::DayMonthYear},
        {"YY. M. D.", TDateOrder::YearMonthDay},
        {"M/D/Y", TDateOrder::MonthDayYear},
        {"ee/mm/dd", TDateOrder::YearMonthDay},
        {"gg E/M/D", TDateOrder::YearMonthDay},
        {"", TDateOrder::MonthDayYear},
        {"hh:nn", TDateOrder::MonthDayYear},
        {"x-d", TDateOrder::DayMonthYear},
        // Every occurrence counts, quoted text too.
        {"'Day' m/d/y", TDateOrder::DayMonthYear},
    };
    for (const auto& [pattern, order] : cases)
        EXPECT_EQ(DateOrderOf(pattern), order) << pattern;
}

struct TReadCase
{
    const char* why;
    const char* pattern;
    char32_t separator;
    std::string text;
    std::optional<TDate> date; // nullopt: does not read back
};

TEST(TryStrToDate, Rules)
{
    const std::vector<TReadCase> cases = {
        // Order from the pattern.
        {"day-month-year", "dd/mm/yyyy", U'/', "13/12/2025", TDate{2025, 12, 13}},
        {"month-day-year", "m/d/yy", U'/', "12/13/2025", TDate{2025, 12, 13}},
        {"year-month-day", "yyyy-mm-dd", U'-', "2025-12-13", TDate{2025, 12, 13}},
        {"order ignores widths", "dd/mm/yyyy", U'/', "1/2/2025", TDate{2025, 2, 1}},
        {"no letters: month first", "", U'/', "2/1/2025", TDate{2025, 2, 1}},
        // Numbers and spaces.
        {"spaces before numbers and separators", "dd/mm/yyyy", U'/', "  13 /  12 / 2025",
         TDate{2025, 12, 13}},
        {"space after a number is not skipped before a digit", "dd/mm/yyyy", U'/', "1 3/12/2025",
         std::nullopt},
        {"tab is not a space", "dd/mm/yyyy", U'/', "\t13/12/2025", std::nullopt},
        {"digits while below 1000: fifth digit left over", "dd/mm/yyyy", U'/', "13/12/20255",
         std::nullopt},
        {"year 10000 cannot be written", "dd/mm/yyyy", U'/', "13/12/10000", std::nullopt},
        {"leading zeros are read on while below 1000", "dd/mm/yyyy", U'/', "13/12/00002025",
         TDate{2025, 12, 13}},
        {"leading zeros in day and month", "dd/mm/yyyy", U'/', "0013/012/2025",
         TDate{2025, 12, 13}},
        // The two-digit-year window of 50 years from 2025: base 1975, years 1975 to 2074.
        {"25 is this year", "dd/mm/yy", U'/', "13/12/25", TDate{2025, 12, 13}},
        {"75 is the window's first year", "dd/mm/yy", U'/', "13/12/75", TDate{1975, 12, 13}},
        {"74 is its last", "dd/mm/yy", U'/', "13/12/74", TDate{2074, 12, 13}},
        {"00", "dd/mm/yy", U'/', "13/12/00", TDate{2000, 12, 13}},
        {"one digit", "dd/mm/yy", U'/', "13/12/5", TDate{2005, 12, 13}},
        {"three digits: as written", "dd/mm/yy", U'/', "13/12/025", TDate{25, 12, 13}},
        {"leading zeros count as digits", "dd/mm/yy", U'/', "13/12/0025", TDate{25, 12, 13}},
        {"year first, two digits", "yy-mm-dd", U'-', "25-12-13", TDate{2025, 12, 13}},
        {"year first, 74", "yy. m. d.", U'.', "74. 1. 2.", TDate{2074, 1, 2}},
        {"month first with leading zeros", "mm/dd/yyyy", U'/', "02/03/2025", TDate{2025, 2, 3}},
        // Two numbers: this year.
        {"day-month", "dd/mm/yyyy", U'/', "13/12", TDate{2025, 12, 13}},
        {"month-day", "m/d/yy", U'/', "12/13", TDate{2025, 12, 13}},
        {"year-month-day pattern reads month-day", "yyyy-mm-dd", U'-', "12-13",
         TDate{2025, 12, 13}},
        {"29 February in a year that is not leap", "dd/mm/yyyy", U'/', "29/02", std::nullopt},
        // One trailing separator and spaces.
        {"trailing separator", "dd/mm/yyyy", U'/', "13/12/2025/", TDate{2025, 12, 13}},
        {"trailing separator and spaces", "dd/mm/yyyy", U'/', "13/12/2025 /  ",
         TDate{2025, 12, 13}},
        {"trailing spaces", "dd/mm/yyyy", U'/', "13/12/2025   ", TDate{2025, 12, 13}},
        {"trailing separator after two numbers", "dd/mm/yyyy", U'/', "13/12/", std::nullopt},
        {"two trailing separators", "dd/mm/yyyy", U'/', "13/12/2025//", std::nullopt},
        {"trailing text", "dd/mm/yyyy", U'/', "13/12/2025 g.", std::nullopt},
        {"trailing dot with another separator", "dd/mm/yyyy", U'/', "13/12/2025.", std::nullopt},
        // Separators.
        {"another separator", "dd/mm/yyyy", U'/', "13-12-2025", std::nullopt},
        {"dot", "dd.mm.yy", U'.', "13.12.25", TDate{2025, 12, 13}},
        {"separator that is not ASCII", "dd/mm/yyyy", U'·', "13·12·2025", TDate{2025, 12, 13}},
        {"NUL separator", "dd/mm/yyyy", U'\0',
         std::string("13\0"
                     "12\0"
                     "2025",
                     10),
         TDate{2025, 12, 13}},
        {"NUL separator: written date has none", "dd/mm/yyyy", U'\0', "13122025", std::nullopt},
        {"space separator is skipped as a space", "dd/mm/yyyy", U' ', "13 12 2025", std::nullopt},
        {"names do not read", "d/mmm/yyyy", U'/', "13/dic/2025", std::nullopt},
        // Dates that do not exist.
        {"29 February 2025", "dd/mm/yyyy", U'/', "29/02/2025", std::nullopt},
        {"29 February 2024", "dd/mm/yyyy", U'/', "29/02/2024", TDate{2024, 2, 29}},
        {"29 February 2000", "dd/mm/yyyy", U'/', "29/02/2000", TDate{2000, 2, 29}},
        {"29 February 1900", "dd/mm/yyyy", U'/', "29/02/1900", std::nullopt},
        {"31 April", "dd/mm/yyyy", U'/', "31/04/2025", std::nullopt},
        {"31 April, two numbers", "dd/mm/yyyy", U'/', "31/04", std::nullopt},
        {"day 0", "dd/mm/yyyy", U'/', "0/12/2025", std::nullopt},
        {"month 13", "dd/mm/yyyy", U'/', "13/13/2025", std::nullopt},
        {"year 0", "dd/mm/yyyy", U'/', "13/12/0000", std::nullopt},
        {"year 1", "dd/mm/yyyy", U'/', "1/1/0001", TDate{1, 1, 1}},
        {"year 9999", "dd/mm/yyyy", U'/', "31/12/9999", TDate{9999, 12, 31}},
        // Too little.
        {"empty", "dd/mm/yyyy", U'/', "", std::nullopt},
        {"0", "dd/mm/yyyy", U'/', "0", std::nullopt},
        {"one number", "dd/mm/yyyy", U'/', "13", std::nullopt},
        {"no first number", "dd/mm/yyyy", U'/', "/12/2025", std::nullopt},
        {"no second number", "dd/mm/yyyy", U'/', "13//2025", std::nullopt},
        {"minus sign", "dd/mm/yyyy", U'/', "13/12/-2025", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TryStrToDate(c.text, Settings(c.pattern, c.separator)), c.date) << c.why;
    }
}

TEST(TryStrToDate, CenturyWindowMovesWithTodaysYear)
{
    struct TWindowCase
    {
        int todayYear;
        const char* text;
        int year;
    };
    const std::vector<TWindowCase> cases = {
        {2001, "1/1/49", 2049}, {2001, "1/1/51", 1951}, {2001, "1/1/50", 2050},
        {2060, "1/1/09", 2109}, {2060, "1/1/10", 2010}, {2060, "1/1/99", 2099},
        {1999, "1/1/48", 2048}, {1999, "1/1/49", 1949},
    };
    for (const auto& c : cases) {
        const auto date = TryStrToDate(c.text, Settings("d/m/y", U'/', {c.todayYear, 6, 1}));
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(date->year, c.year) << c.todayYear << " " << c.text;
    }
}

TEST(TryStrToDate, TwoNumbersTakeTodaysYear)
{
    EXPECT_EQ(TryStrToDate("29/02", Settings("dd/mm/yyyy", U'/', {2024, 6, 1})),
              (TDate{2024, 2, 29}));
    EXPECT_EQ(TryStrToDate("1/2", Settings("dd/mm/yyyy", U'/', {1987, 6, 1})), (TDate{1987, 2, 1}));
}

TEST(StrToDate, RaisesConversionErrorNamingTheText)
{
    const TDateSettings settings = Settings("dd/mm/yyyy", U'/');
    EXPECT_EQ(StrToDate("13/12/2025", settings), (TDate{2025, 12, 13}));
    for (const std::string text : {"13 dic 2025", "", "31/04/2025", "13/12/25 г."}) {
        try {
            StrToDate(text, settings);
            ADD_FAILURE() << "no error for " << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid date");
        }
    }
    EXPECT_THROW(StrToDate("x", settings), EError);
}

} // namespace
} // namespace selvanor
