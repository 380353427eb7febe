// SPDX-License-Identifier: GPL-3.0-or-later
// The date settings of one Qt locale.
#pragma once

#include "platform/dates/DateSettings.h"

#include <QLocale>

namespace selvanor {

// Short date pattern and separator translated from the locale's short date format, and its month
// and weekday names; today is left as it is.
TDateSettings DateSettingsOfLocale(const QLocale& locale);

} // namespace selvanor
