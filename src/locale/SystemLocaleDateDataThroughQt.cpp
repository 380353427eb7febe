// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/QLocaleDateData.h"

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
QString TimeLocaleName()
{
    return QLocale::system().name();
}

bool TimeLocaleGivesNothing()
{
    return false;
}
#endif

} // namespace

TLocaleDateData SystemLocaleDateDataThroughQt()
{
    TLocaleDateData dates = LocaleDateDataOfQLocale(QLocale::system());
    dates.localeName = TimeLocaleName().toStdString();
    if (TimeLocaleGivesNothing())
        dates.shortDateFormat.clear();
    const QDate today = QDate::currentDate();
    dates.names.today = {today.year(), today.month(), today.day()};
    return dates;
}

} // namespace selvanor
