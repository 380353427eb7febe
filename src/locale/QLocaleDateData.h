// SPDX-License-Identifier: GPL-3.0-or-later
// The date data and settings of one QLocale object that the caller hands over.
#pragma once

#include "locale/LocaleDateData.h"

#include <QLocale>

namespace selvanor {

// The locale's short date format, month and weekday names; today is left as it is.
TLocaleDateData LocaleDateDataOfQLocale(const QLocale& locale);

// Short date pattern and separator translated from the locale's short date format, and its
// month and weekday names; today is left as it is.
inline TDateSettings DateSettingsOfQLocale(const QLocale& locale)
{
    return DateSettingsFromLocaleData(LocaleDateDataOfQLocale(locale));
}

} // namespace selvanor
