// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/LocaleDateData.h"

#include "platform/dates/LocaleDateFormat.h"

namespace selvanor {

TDateSettings DateSettingsFromLocaleData(const TLocaleDateData& dates)
{
    TDateSettings settings = dates.names;
    const TLocaleDateFormat format = DateFormatFromQt(dates.shortDateFormat);
    settings.shortDatePattern = format.shortDatePattern;
    settings.dateSeparator = format.dateSeparator;
    return settings;
}

} // namespace selvanor
