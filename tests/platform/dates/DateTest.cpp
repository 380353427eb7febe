// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/Date.h"

#include "platform/dates/DatePrinting.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace selvanor {
namespace {

TEST(Date, GregorianLeapYears)
{
    const std::vector<std::pair<int, bool>> cases = {
        {2024, true},  {2025, false}, {2000, true}, {1900, false},
        {2100, false}, {1600, true},  {4, true},    {1, false},
    };
    for (const auto& [year, leap] : cases)
        EXPECT_EQ(IsLeapYear(year), leap) << year;
}

TEST(Date, ValidDates)
{
    // year, month, day, valid
    const std::vector<std::tuple<int, int, int, bool>> cases = {
        {2025, 12, 13, true}, {1, 1, 1, true},       {9999, 12, 31, true}, {0, 12, 31, false},
        {10000, 1, 1, false}, {2025, 0, 1, false},   {2025, 13, 1, false}, {2025, 1, 0, false},
        {2025, 1, 31, true},  {2025, 4, 31, false},  {2025, 4, 30, true},  {2025, 2, 29, false},
        {2024, 2, 29, true},  {2000, 2, 29, true},   {1900, 2, 29, false}, {2025, 2, 28, true},
        {2025, 6, 31, false}, {2025, 12, 32, false}, {-1, 1, 1, false},
    };
    for (const auto& [year, month, day, valid] : cases)
        EXPECT_EQ(IsValidDate(year, month, day), valid) << year << "-" << month << "-" << day;
}

TEST(Date, DayOfWeekOfKnownDates)
{
    // Weekdays from Python's datetime.date(...).isoweekday() % 7, Sunday = 0.
    const std::vector<std::pair<TDate, int>> cases = {
        {{1, 1, 1}, 1},      {{1600, 2, 29}, 2},  {{1900, 3, 1}, 4}, {{2000, 2, 29}, 2},
        {{2025, 12, 13}, 6}, {{9999, 12, 31}, 5}, {{2024, 1, 1}, 1},
    };
    for (const auto& [date, weekday] : cases)
        EXPECT_EQ(DayOfWeek(date), weekday) << ::testing::PrintToString(date);
}

TEST(Date, DayOfWeekMovesOnByOneEveryDayOfEveryYear)
{
    TDate date{1, 1, 1};
    int expected = DayOfWeek(date);
    for (;;) {
        ASSERT_EQ(DayOfWeek(date), expected) << ::testing::PrintToString(date);
        expected = (expected + 1) % 7;
        if (++date.day > DaysInMonth(date.year, date.month)) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                if (++date.year > 9999)
                    break;
            }
        }
    }
}

} // namespace
} // namespace selvanor
