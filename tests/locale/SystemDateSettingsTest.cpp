// SPDX-License-Identifier: GPL-3.0-or-later
// SystemDateSettings in a process whose locale environment ctest sets (see CMakeLists.txt): Qt
// reads the environment once per process, so every run is a process of its own. The run's
// name, in SELVANOR_LOCALE_RUN, picks the expected settings below.
#include "locale/SystemDateSettings.h"

#include "platform/Errors.h"
#include "platform/dates/DateFields.h"
#include "platform/dates/DatePrinting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace selvanor {
namespace {

struct TLocaleRun
{
    const char* name;
    const char* pattern;
    char32_t separator;
    const char* december;
    const char* sunday;
    // Start-up texts on 13 December 2025; a null month text: the day text does not read back.
    const char* dayText;
    const char* monthText;
    const char* yearText;
};

const std::vector<TLocaleRun> kRuns = {
    // Where Windows' table has the locale, its short date: the default date texts of Windows.
    {"es_MX", "dd/MM/yyyy", U'/', "diciembre", "domingo", "13/12/2025", "12/2025", "2025"},
    {"es_ES", "dd/MM/yyyy", U'/', "diciembre", "domingo", "13/12/2025", "12/2025", "2025"},
    {"es_ES@euro", "dd/MM/yyyy", U'/', "diciembre", "domingo", "13/12/2025", "12/2025", "2025"},
    {"es", "dd/MM/yyyy", U'/', "diciembre", "domingo", "13/12/2025", "12/2025", "2025"},
    {"en_US", "M/d/yyyy", U'/', "December", "Sunday", "12/13/2025", "12/2025", "2025"},
    {"de_DE", "dd.MM.yyyy", U'.', "Dezember", "Sonntag", "13.12.2025", "12.2025", "2025"},
    {"fr_FR", "dd/MM/yyyy", U'/', "décembre", "dimanche", "13/12/2025", "12/2025", "2025"},
    {"ko_KR", "yyyy-MM-dd", U'-', "12월", "일요일", "2025-12-13", "12-2025", "2025"},
    // Elsewhere Qt's short date, translated.
    {"bg_BG", "d.mm.yy г.", U'.', "декември", "неделя", "13.12.25 г.", nullptr, nullptr},
    {"C", "m/d/yy", U'/', "December", "Sunday", "12/13/25", "12/2025", "2025"},
    {"C.UTF-8", "m/d/yy", U'/', "December", "Sunday", "12/13/25", "12/2025", "2025"},
    {"POSIX", "m/d/yy", U'/', "December", "Sunday", "12/13/25", "12/2025", "2025"},
    {"unset", "m/d/yy", U'/', "December", "Sunday", "12/13/25", "12/2025", "2025"},
    {"unknown", "m/d/yy", U'/', "December", "Sunday", "12/13/25", "12/2025", "2025"},
    {"LC_TIME-over-LANG", "dd.MM.yyyy", U'.', "Dezember", "Sonntag", "13.12.2025", "12.2025",
     "2025"},
    {"LC_TIME-C-over-LANG", "m/d/yy", U'/', "December", "Sunday", "12/13/25", "12/2025", "2025"},
    {"LC_ALL-over-LC_TIME", "dd/MM/yyyy", U'/', "diciembre", "domingo", "13/12/2025", "12/2025",
     "2025"},
    {"LC_ALL-C-over-LANG", "m/d/yy", U'/', "December", "Sunday", "12/13/25", "12/2025", "2025"},
    {"empty-LC_ALL", "dd/MM/yyyy", U'/', "diciembre", "domingo", "13/12/2025", "12/2025", "2025"},
};

const TLocaleRun* ThisRun()
{
    const char* name = std::getenv("SELVANOR_LOCALE_RUN");
    if (name == nullptr)
        return nullptr;
    for (const TLocaleRun& run : kRuns) {
        if (run.name == std::string(name))
            return &run;
    }
    ADD_FAILURE() << "no expectations for SELVANOR_LOCALE_RUN=" << name;
    return nullptr;
}

TDate LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

class SystemDateSettingsRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        run = ThisRun();
        if (run == nullptr)
            GTEST_SKIP() << "runs through ctest, which sets the locale environment";
    }

    const TLocaleRun* run = nullptr;
};

TEST_F(SystemDateSettingsRun, PatternSeparatorAndNamesOfTheLocale)
{
    const TDateSettings settings = SystemDateSettings();
    EXPECT_EQ(settings.shortDatePattern, run->pattern);
    EXPECT_EQ(settings.dateSeparator, run->separator);
    EXPECT_EQ(settings.longMonthNames[11], run->december);
    EXPECT_EQ(settings.longDayNames[0], run->sunday);
    EXPECT_EQ(settings.twoDigitYearCenturyWindow, 50);
}

TEST_F(SystemDateSettingsRun, TodayFromTheLocalClock)
{
    const TDate before = LocalToday();
    const TDate today = SystemDateSettings().today;
    const TDate after = LocalToday();
    EXPECT_TRUE(today == before || today == after) << ::testing::PrintToString(today);
}

TEST_F(SystemDateSettingsRun, StartUpTextsOn13December2025)
{
    TDateSettings settings = SystemDateSettings();
    settings.today = {2025, 12, 13};
    const std::string dayText = DayTextOfToday(settings);
    EXPECT_EQ(dayText, run->dayText);
    if (run->monthText == nullptr) {
        EXPECT_THROW(MonthAndYearTexts(dayText, settings), EConvertError);
        return;
    }
    const TMonthAndYearTexts texts = MonthAndYearTexts(dayText, settings);
    EXPECT_EQ(texts.monthText, run->monthText);
    EXPECT_EQ(texts.yearText, run->yearText);
}

} // namespace
} // namespace selvanor
