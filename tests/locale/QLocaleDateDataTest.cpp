// SPDX-License-Identifier: GPL-3.0-or-later
// The translation of Qt's short date formats against Qt itself: for every locale Qt knows, the
// day text written with our pattern and names must be what QLocale::toString writes.
#include "locale/QLocaleDateData.h"

#include "platform/dates/DateWriter.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

namespace selvanor {
namespace {

TEST(DateSettingsOfQLocale, WritesWhatQtWritesInEveryLocale)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    const std::vector<TDate> dates = {{2025, 12, 13}, {2005, 3, 4}, {1999, 7, 1}, {2000, 2, 29}};
    int compared = 0;
    for (const QLocale& locale : locales) {
        // Qt writes the digits of the locale's own script; the pattern language writes ASCII.
        if (locale.zeroDigit() != QStringLiteral("0"))
            continue;
        const TDateSettings settings = DateSettingsOfQLocale(locale);
        for (const TDate& date : dates) {
            const QDate qDate(date.year, date.month, date.day);
            EXPECT_EQ(FormatDate(settings.shortDatePattern, date, settings),
                      locale.toString(qDate, QLocale::ShortFormat).toStdString())
                << locale.name().toStdString() << " "
                << locale.dateFormat(QLocale::ShortFormat).toStdString() << " -> "
                << settings.shortDatePattern;
        }
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

TEST(DateSettingsOfQLocale, NamesAndFormatOfSpanishMexico)
{
    const TDateSettings settings = DateSettingsOfQLocale(QLocale("es_MX"));
    EXPECT_EQ(settings.shortDatePattern, "dd/mm/yy");
    EXPECT_EQ(settings.dateSeparator, U'/');
    EXPECT_EQ(settings.shortMonthNames[0], "ene");
    EXPECT_EQ(settings.longMonthNames[11], "diciembre");
    EXPECT_EQ(settings.shortDayNames[6], "sáb");
    EXPECT_EQ(settings.longDayNames[0], "domingo");
    EXPECT_EQ(settings.longDayNames[1], "lunes");
}

} // namespace
} // namespace selvanor
