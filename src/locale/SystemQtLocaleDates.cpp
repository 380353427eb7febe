// SPDX-License-Identifier: GPL-3.0-or-later
// The date settings through Qt: on Windows Qt reads the user's own short date setting, on Unix
// the locale that the environment names.
#include "locale/SystemDateSettings.h"

#include "locale/QtDateSettings.h"
#include "platform/dates/LocaleDateFormat.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <cstdlib>

namespace selvanor {

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// Qt takes the date format from LC_ALL, else LC_TIME, else LANG; an empty value counts as unset.
QString TimeLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return QString::fromLocal8Bit(value);
    }
    return QStringLiteral("C");
}

// The C and POSIX locales (also C.UTF-8, and no locale at all) give Qt's own "d MMM yyyy",
// which puts a month name in the day text so that it never reads back: they count as a locale
// that gives nothing. A name Qt does not know gives the C locale too.
bool TimeLocaleGivesNothing()
{
    return QLocale(TimeLocaleName()).language() == QLocale::C;
}
#else
bool TimeLocaleGivesNothing()
{
    return false;
}
#endif

} // namespace

TDateSettings SystemDateSettings()
{
    TDateSettings settings = DateSettingsOfLocale(QLocale::system());
    if (TimeLocaleGivesNothing()) {
        const TLocaleDateFormat defaults = DateFormatFromQt("");
        settings.shortDatePattern = defaults.shortDatePattern;
        settings.dateSeparator = defaults.dateSeparator;
    }
    const QDate today = QDate::currentDate();
    settings.today = {today.year(), today.month(), today.day()};
    return settings;
}

} // namespace selvanor
