// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/DateFields.h"

#include "platform/dates/DateReader.h"
#include "platform/dates/DateWriter.h"

namespace selvanor {

std::string DayTextOfToday(const TDateSettings& settings)
{
    return FormatDate(settings.shortDatePattern, settings.today, settings);
}

TMonthAndYearTexts MonthAndYearTexts(std::string_view dayText, const TDateSettings& settings)
{
    const TDate date = StrToDate(dayText, settings);
    return {FormatDate(kMonthTextPattern, date, settings),
            FormatDate(kYearTextPattern, date, settings)};
}

} // namespace selvanor
