// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/DateWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace selvanor {
namespace {

// Spanish names, so that a name taken from the wrong table or the wrong index shows.
TDateSettings SpanishSettings(char32_t separator)
{
    TDateSettings settings;
    settings.dateSeparator = separator;
    settings.shortMonthNames = {"ene", "feb", "mar", "abr", "may", "jun",
                                "jul", "ago", "sep", "oct", "nov", "dic"};
    settings.longMonthNames = {"enero",      "febrero", "marzo",     "abril",
                               "mayo",       "junio",   "julio",     "agosto",
                               "septiembre", "octubre", "noviembre", "diciembre"};
    settings.shortDayNames = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};
    settings.longDayNames = {"domingo", "lunes",   "martes", "miércoles",
                             "jueves",  "viernes", "sábado"};
    settings.today = {2025, 12, 13};
    return settings;
}

struct TWriteCase
{
    const char* pattern;
    TDate date;
    char32_t separator;
    const char* written;
};

constexpr TDate kFriday4March2005{2005, 3, 4};
constexpr TDate kSaturday13December2025{2025, 12, 13};

TEST(FormatDate, Elements)
{
    const std::vector<TWriteCase> cases = {
        // Day, month and year numbers, with and without padding.
        {"d", kFriday4March2005, U'/', "4"},
        {"dd", kFriday4March2005, U'/', "04"},
        {"d", kSaturday13December2025, U'/', "13"},
        {"m", kFriday4March2005, U'/', "3"},
        {"mm", kFriday4March2005, U'/', "03"},
        {"mm", kSaturday13December2025, U'/', "12"},
        {"y", kFriday4March2005, U'/', "05"},
        {"yy", kFriday4March2005, U'/', "05"},
        {"yy", {2000, 1, 1}, U'/', "00"},
        {"yyy", kFriday4March2005, U'/', "2005"},
        {"yyyy", kFriday4March2005, U'/', "2005"},
        {"yyyyy", kFriday4March2005, U'/', "2005"},
        {"yyyyyyyy", {9999, 12, 31}, U'/', "9999"},
        {"yyyy", {33, 1, 5}, U'/', "0033"},
        {"yyyyy", {7, 1, 5}, U'/', "0007"},
        {"yy", {7, 1, 5}, U'/', "07"},
        // Names from the settings.
        {"ddd", kFriday4March2005, U'/', "vie"},
        {"dddd", kFriday4March2005, U'/', "viernes"},
        {"ddddd", kSaturday13December2025, U'/', "sábado"},
        {"mmm", kFriday4March2005, U'/', "mar"},
        {"mmmm", kSaturday13December2025, U'/', "diciembre"},
        {"mmmmmm", kFriday4March2005, U'/', "marzo"},
        {"dddd d 'de' mmmm 'de' yyyy", kSaturday13December2025, U'/',
         "sábado 13 de diciembre de 2025"},
        // Case does not matter, but a run ends where the character changes.
        {"DD/MM/YYYY", kFriday4March2005, U'/', "04/03/2005"},
        {"dD", kFriday4March2005, U'/', "44"},
        {"mM", kFriday4March2005, U'/', "33"},
        {"yYy", kFriday4March2005, U'/', "050505"},
        {"Mmm", kFriday4March2005, U'/', "303"},
        // The separator.
        {"dd/mm/yyyy", kFriday4March2005, U'-', "04-03-2005"},
        {"dd/mm/yyyy", kFriday4March2005, U'\0', "04032005"},
        {"dd/mm", kFriday4March2005, U'·', "04·03"},
        {"dd.mm.yy", kFriday4March2005, U'/', "04.03.05"},
        // Quoted text, in either quote, comes out without its quotes.
        {"'d/m' d", kFriday4March2005, U'-', "d/m 4"},
        {"\"y\"yy", kFriday4March2005, U'/', "y05"},
        {"'say \"hi\"'", kFriday4March2005, U'/', "say \"hi\""},
        {"\"it's\"", kFriday4March2005, U'/', "it's"},
        {"d''d", kFriday4March2005, U'/', "44"},
        {"d 'unclosed", kFriday4March2005, U'/', "4 unclosed"},
        // Time elements: a date is its midnight. m right after h means minutes.
        {"h:mm", kFriday4March2005, U'/', "0:00"},
        {"hh:mm:ss", kFriday4March2005, U'/', "00:00:00"},
        {"hh'x'mm", kFriday4March2005, U'/', "00x00"},
        {"hmmm", kFriday4March2005, U'/', "000"},
        {"h x m", kFriday4March2005, U'/', "0 x 3"},
        {"hh:nn m", kFriday4March2005, U'/', "00:00 3"},
        {"m h", kFriday4March2005, U'/', "3 0"},
        {"s ss", kFriday4March2005, U'/', "0 00"},
        // Every other character, other letters included, as it stands.
        {"yyyy年m月d日", kFriday4March2005, U'/', "2005年3月4日"},
        {"xt g", kFriday4March2005, U'/', "xt g"},
        {"", kFriday4March2005, U'/', ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDate(c.pattern, c.date, SpanishSettings(c.separator)), c.written)
            << "pattern " << c.pattern;
    }
}

TEST(FormatDate, WeekdayNamesFollowTheDate)
{
    const TDateSettings settings = SpanishSettings(U'/');
    // 7 to 13 December 2025 run from Sunday to Saturday.
    for (int day = 7; day <= 13; ++day) {
        EXPECT_EQ(FormatDate("dddd", {2025, 12, day}, settings), settings.longDayNames[day - 7]);
        EXPECT_EQ(FormatDate("ddd", {2025, 12, day}, settings), settings.shortDayNames[day - 7]);
    }
}

} // namespace
} // namespace selvanor
