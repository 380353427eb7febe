// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/QtLocaleDates.h"

#include "platform/dates/LocaleDateFormat.h"

namespace selvanor {

TDateSettings DateSettingsOf(const TQtLocaleDates& dates)
{
    TDateSettings settings = dates.names;
    const TLocaleDateFormat format = DateFormatFromQt(dates.shortDateFormat);
    settings.shortDatePattern = format.shortDatePattern;
    settings.dateSeparator = format.dateSeparator;
    return settings;
}

} // namespace selvanor
