// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/LocaleDateData.h"

#include "platform/dates/LocaleDateFormat.h"
#include "platform/dates/WindowsShortDates.h"

namespace selvanor {

TDateSettings DateSettingsFromLocaleData(const TLocaleDateData& dates)
{
    TDateSettings settings = dates.names;
    const std::optional<TLocaleDateFormat> windows = WindowsDefaultDateFormat(dates.localeName);
    const TLocaleDateFormat format = windows ? *windows : DateFormatFromQt(dates.shortDateFormat);
    settings.shortDatePattern = format.shortDatePattern;
    settings.dateSeparator = format.dateSeparator;
    return settings;
}

} // namespace selvanor
