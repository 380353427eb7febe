// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/LocaleDateFormat.h"

#include "platform/dates/DateWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace selvanor {
namespace {

struct TQtCase
{
    const char* qtFormat;
    const char* pattern;
    char32_t separator;
    const char* written; // 13 December 2025 with English names, as QLocale::c().toString gives
};

TEST(DateFormatFromQt, Translation)
{
    const std::vector<TQtCase> cases = {
        // The short formats of es_MX, es_ES, en_US, de_DE, fr_FR, ko_KR, ja_JP and bg_BG.
        {"dd/MM/yy", "dd/mm/yy", U'/', "13/12/25"},
        {"d/M/yy", "d/m/yy", U'/', "13/12/25"},
        {"M/d/yy", "m/d/yy", U'/', "12/13/25"},
        {"dd.MM.yy", "dd.mm.yy", U'.', "13.12.25"},
        {"dd/MM/yyyy", "dd/mm/yyyy", U'/', "13/12/2025"},
        {"yy. M. d.", "yy. m. d.", U'.', "25. 12. 13."},
        {"yyyy/MM/dd", "yyyy/mm/dd", U'/', "2025/12/13"},
        {"d.MM.yy 'г'.", "d.mm.yy г.", U'.', "13.12.25 г."},
        // Names; the separator is taken between numbers only.
        {"d MMM yyyy", "d mmm yyyy", U' ', "13 Dec 2025"},
        {"ddd dd/MM/yy", "ddd dd/mm/yy", U'/', "Sat 13/12/25"},
        {"dddd, d 'de' MMMM 'de' yyyy", "dddd, d 'de' mmmm 'de' yyyy", U' ',
         "Saturday, 13 de December de 2025"},
        {"dd-MMM-yy", "dd-mmm-yy", U'-', "13-Dec-25"},
        // Quoted text, '' for a quote inside and outside quoted text.
        {"dd 'o''clock' MM", "dd 'o'\"'\"'clock' mm", U' ', "13 o'clock 12"},
        {"dd''MM", "dd\"'\"mm", U'\'', "13'12"},
        {"'d/M' dd.MM", "'d/M' dd.mm", U'.', "d/M 13.12"},
        {"dd/MM 'unclosed", "dd/mm 'unclosed'", U'/', "13/12 unclosed"},
        {"'' dd", "\"'\" dd", U'/', "' 13"},
        // A "/" that is not the separator, and a double quote, stay as they are.
        {"dd.MM/yy", "dd.mm'/'yy", U'.', "13.12/25"},
        {"dd\"MM", "dd'\"'mm", U'"', "13\"12"},
        // Letters that are no date field in Qt are text.
        {"d/M/y", "d/m/'y'", U'/', "13/12/y"},
        {"yyy", "yy'y'", U'/', "25y"},
        {"yyyyy", "yyyy'y'", U'/', "2025y"},
        {"dd h MM", "dd 'h' mm", U' ', "13 h 12"},
        {"dd T MM", "dd 'T' mm", U' ', "13 T 12"},
        // Runs longer than Qt's fields split into two fields that must stay apart.
        {"ddddd", "dddd''d", U'/', "Saturday13"},
        {"MMMMM", "mmmm''m", U'/', "December12"},
        {"ddMM", "ddmm", U'/', "1312"},
        {"yyyyMMdd", "yyyymmdd", U'/', "20251213"},
        // Characters outside ASCII as they stand; the separator may be one.
        {"d\u200F/M\u200F/yyyy", "d\u200F'/'m\u200F'/'yyyy", U'\u200F', "13\u200F/12\u200F/2025"},
        {"yyyy年M月d日", "yyyy年m月d日", U'年', "2025年12月13日"},
    };
    TDateSettings english;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtFormat);
        const TLocaleDateFormat format = DateFormatFromQt(c.qtFormat);
        EXPECT_EQ(format.shortDatePattern, c.pattern);
        EXPECT_EQ(format.dateSeparator, c.separator);
        english.dateSeparator = format.dateSeparator;
        EXPECT_EQ(FormatDate(format.shortDatePattern, {2025, 12, 13}, english), c.written);
    }
}

TEST(DateFormatFromQt, EmptyFormatGivesDefaults)
{
    EXPECT_EQ(DateFormatFromQt(""), (TLocaleDateFormat{"m/d/yy", U'/'}));
}

TEST(DateFormatFromWindows, PatternAsItStandsAndOneCharacterSeparator)
{
    struct TWindowsCase
    {
        const char* shortDate;
        const char* separator;
        TLocaleDateFormat format;
    };
    const std::vector<TWindowsCase> cases = {
        {"dd/MM/yyyy", "/", {"dd/MM/yyyy", U'/'}},
        {"dd.MM.yyyy", ".", {"dd.MM.yyyy", U'.'}},
        {"yyyy-MM-dd", "-", {"yyyy-MM-dd", U'-'}},
        {"yyyy. MM. dd.", ". ", {"yyyy. MM. dd.", U'/'}},
        {"d/M/yyyy", "", {"d/M/yyyy", U'/'}},
        {"", "", {"m/d/yy", U'/'}},
        {"", ".", {"m/d/yy", U'.'}},
        {"dd·MM·yyyy", "·", {"dd·MM·yyyy", U'·'}},
        {"dd\xFFMM", "\xFF", {"dd\xFFMM", U'/'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFormatFromWindows(c.shortDate, c.separator), c.format) << c.shortDate;
}

} // namespace
} // namespace selvanor
