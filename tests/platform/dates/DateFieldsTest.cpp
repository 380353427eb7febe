// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/DateFields.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace selvanor {
namespace {

struct TFieldsCase
{
    const char* locale;
    const char* pattern;
    char32_t separator;
    TDate today;
    const char* dayText;
    const char* monthText; // null: the day text does not read back
    const char* yearText;
};

constexpr TDate k13December2025{2025, 12, 13};

TEST(DateFields, StartUpTextsOfEachLocale)
{
    const std::vector<TFieldsCase> cases = {
        {"day-month-year, /", "dd/mm/yyyy", U'/', k13December2025, "13/12/2025", "12/2025", "2025"},
        {"year-month-day, -", "yyyy-mm-dd", U'-', k13December2025, "2025-12-13", "12-2025", "2025"},
        {"two-digit year, .", "dd.mm.yy", U'.', k13December2025, "13.12.25", "12.2025", "2025"},
        {"narrow day and month", "d/m/yy", U'/', {2005, 3, 4}, "4/3/05", "03/2005", "2005"},
        {"year first with spaces and a trailing dot", "yy. m. d.", U'.', k13December2025,
         "25. 12. 13.", "12.2025", "2025"},
        {"year first, four digits, /", "yyyy/mm/dd", U'/', k13December2025, "2025/12/13", "12/2025",
         "2025"},
        {"year before 1000", "dd/mm/yyyy", U'/', {33, 1, 5}, "05/01/0033", "01/0033", "0033"},
        {"month name", "d mmm yyyy", U' ', k13December2025, "13 Dec 2025", nullptr, nullptr},
        {"weekday name", "dddd, d/m/yyyy", U'/', k13December2025, "Saturday, 13/12/2025", nullptr,
         nullptr},
        {"text after the date", "d.mm.yy 'r.'", U'.', k13December2025, "13.12.25 r.", nullptr,
         nullptr},
        {"another separator character", "dd-mm-yyyy", U'/', k13December2025, "13-12-2025", nullptr,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        TDateSettings settings;
        settings.shortDatePattern = c.pattern;
        settings.dateSeparator = c.separator;
        settings.today = c.today;
        const std::string dayText = DayTextOfToday(settings);
        EXPECT_EQ(dayText, c.dayText);
        if (c.monthText) {
            const TMonthAndYearTexts texts = MonthAndYearTexts(dayText, settings);
            EXPECT_EQ(texts.monthText, c.monthText);
            EXPECT_EQ(texts.yearText, c.yearText);
            continue;
        }
        try {
            MonthAndYearTexts(dayText, settings);
            ADD_FAILURE() << "the day text read back";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(c.dayText) + "' is not a valid date");
        }
    }
}

TEST(DateFields, LocaleThatGivesNothing)
{
    TDateSettings settings;
    settings.today = k13December2025;
    EXPECT_EQ(settings.shortDatePattern, "m/d/yy");
    EXPECT_EQ(settings.dateSeparator, U'/');
    const std::string dayText = DayTextOfToday(settings);
    EXPECT_EQ(dayText, "12/13/25");
    const TMonthAndYearTexts texts = MonthAndYearTexts(dayText, settings);
    EXPECT_EQ(texts.monthText, "12/2025");
    EXPECT_EQ(texts.yearText, "2025");
}

TEST(DateFields, MonthAndYearComeFromTheDayTextNotFromToday)
{
    TDateSettings settings;
    settings.shortDatePattern = "dd/mm/yyyy";
    settings.today = k13December2025;
    // An edited or older day text gives its own month and year; two numbers take today's year.
    const TMonthAndYearTexts edited = MonthAndYearTexts("29/02/2024", settings);
    EXPECT_EQ(edited.monthText, "02/2024");
    EXPECT_EQ(edited.yearText, "2024");
    const TMonthAndYearTexts twoNumbers = MonthAndYearTexts("1/7", settings);
    EXPECT_EQ(twoNumbers.monthText, "07/2025");
    EXPECT_EQ(twoNumbers.yearText, "2025");
}

} // namespace
} // namespace selvanor
