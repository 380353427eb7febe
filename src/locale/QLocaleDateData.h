// SPDX-License-Identifier: GPL-3.0-or-later
// The date data and settings of one QLocale object that the caller hands over.
#pragma once

#include "locale/LocaleDateData.h"

#include <QLocale>

namespace selvanor {

// The locale's short date format, month and weekday names; today is left as it is, and so is
// the name, so that the settings made from it are Qt's own.
TLocaleDateData LocaleDateDataOfQLocale(const QLocale& locale);

// Short date pattern and separator translated from the locale's short date format (Qt's, never
// Windows'), and its month and weekday names; today is left as it is.
inline TDateSettings DateSettingsOfQLocale(const QLocale& locale)
{
    return DateSettingsFromLocaleData(LocaleDateDataOfQLocale(locale));
}

} // namespace selvanor
