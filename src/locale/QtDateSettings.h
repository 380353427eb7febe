// SPDX-License-Identifier: GPL-3.0-or-later
// The date settings of one Qt locale.
#pragma once

#include "locale/QtLocaleDates.h"

#include <QLocale>

namespace selvanor {

// The locale's short date format, month and weekday names; today is left as it is.
TQtLocaleDates QtLocaleDatesOf(const QLocale& locale);

// Short date pattern and separator translated from the locale's short date format, and its
// month and weekday names; today is left as it is.
inline TDateSettings DateSettingsOfLocale(const QLocale& locale)
{
    return DateSettingsOf(QtLocaleDatesOf(locale));
}

} // namespace selvanor
