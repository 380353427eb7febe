// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/WindowsShortDates.h"

#include "platform/Errors.h"
#include "platform/dates/DateFields.h"
#include "platform/dates/DateSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace selvanor {
namespace {

struct TNameCase
{
    const char* name;
    const char* shortDate; // null: no entry
    const char* separator;
};

TEST(WindowsDefaultShortDate, ByEveryFormOfTheName)
{
    const std::vector<TNameCase> cases = {
        // BCP 47, Qt's form, POSIX names with a code set and a modifier, any case.
        {"es-ES", "dd/MM/yyyy", "/"},
        {"es_ES", "dd/MM/yyyy", "/"},
        {"es_ES.UTF-8", "dd/MM/yyyy", "/"},
        {"es_ES.UTF-8@euro", "dd/MM/yyyy", "/"},
        {"es_ES@euro", "dd/MM/yyyy", "/"},
        {"ES-es", "dd/MM/yyyy", "/"},
        {"en-US", "M/d/yyyy", "/"},
        {"de_DE.utf8", "dd.MM.yyyy", "."},
        {"es-CL", "dd-MM-yyyy", "-"},
        {"es-PA", "MM/dd/yyyy", "/"},
        {"es-US", "M/d/yyyy", "/"},
        {"ko-KR", "yyyy-MM-dd", "-"},
        // A numeric region, a script subtag, extensions after the region.
        {"es-419", "d/M/yyyy", "/"},
        {"zh-Hant-TW", "yyyy/M/d", "/"},
        {"es-ES-u-ca-gregory", "dd/MM/yyyy", "/"},
        // A language alone takes the region Windows takes for it.
        {"es", "dd/MM/yyyy", "/"},
        {"en", "M/d/yyyy", "/"},
        {"pt", "dd/MM/yyyy", "/"},
        {"pt.UTF-8", "dd/MM/yyyy", "/"},
        {"fr", "dd/MM/yyyy", "/"},
        {"de-u-nu-latn", "dd.MM.yyyy", "."},
        // Nothing: no clear region, no such region, no such language, no locale at all, and
        // locales whose Windows calendar is not the Gregorian one.
        {"zh", nullptr, nullptr},
        {"es-XX", nullptr, nullptr},
        {"xx_YY.UTF-8", nullptr, nullptr},
        {"ar-SA", nullptr, nullptr},
        {"th-TH", nullptr, nullptr},
        {"fa-IR", nullptr, nullptr},
        {"bg_BG.UTF-8", nullptr, nullptr},
        {"C", nullptr, nullptr},
        {"C.UTF-8", nullptr, nullptr},
        {"POSIX", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"-ES", nullptr, nullptr},
        {"e1-ES", nullptr, nullptr},
        {"español", nullptr, nullptr},
    };
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = WindowsDefaultShortDate(c.name);
        if (c.shortDate == nullptr) {
            EXPECT_FALSE(entry.has_value()) << entry->shortDate;
            continue;
        }
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->shortDate, c.shortDate);
        EXPECT_EQ(entry->separator, c.separator);
    }
}

struct TTextsCase
{
    const char* name;
    const char* dayText; // today, 17 December 2026
    const char* monthText;
    const char* yearText;
};

// The entries give the date fields' texts through the same rules as the Windows build, and the
// day text reads back for the month and year.
TEST(WindowsDefaultDateFormat, TodaysTextsAsWindowsWritesThem)
{
    const std::vector<TTextsCase> cases = {
        {"es_ES.UTF-8", "17/12/2026", "12/2026", "2026"},
        {"es_MX", "17/12/2026", "12/2026", "2026"},
        {"es-CL", "17-12-2026", "12-2026", "2026"},
        {"es-PA", "12/17/2026", "12/2026", "2026"},
        {"en_US", "12/17/2026", "12/2026", "2026"},
        {"de_DE", "17.12.2026", "12.2026", "2026"},
        {"ja-JP", "2026/12/17", "12/2026", "2026"},
        {"fr-BE", "17-12-26", "12-2026", "2026"},
    };
    for (const TTextsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto format = WindowsDefaultDateFormat(c.name);
        ASSERT_TRUE(format.has_value());
        TDateSettings settings;
        settings.shortDatePattern = format->shortDatePattern;
        settings.dateSeparator = format->dateSeparator;
        settings.today = {2026, 12, 17};
        const std::string dayText = DayTextOfToday(settings);
        EXPECT_EQ(dayText, c.dayText);
        const TMonthAndYearTexts texts = MonthAndYearTexts(dayText, settings);
        EXPECT_EQ(texts.monthText, c.monthText);
        EXPECT_EQ(texts.yearText, c.yearText);
    }
    EXPECT_FALSE(WindowsDefaultDateFormat("bg_BG").has_value());
}

} // namespace
} // namespace selvanor
