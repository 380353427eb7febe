// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExpiryDateText.h"

#include "locale/SystemDateSettings.h"
#include "platform/dates/DateFields.h"

namespace selvanor::cli {

std::string TodaysDateText(TExpiry expiry, const TDateSettings& settings)
{
    switch (expiry) {
    case TExpiry::None:
        return {};
    case TExpiry::Day:
        return DayTextOfToday(settings);
    case TExpiry::Month:
        return MonthAndYearTexts(DayTextOfToday(settings), settings).monthText;
    case TExpiry::Year:
        return MonthAndYearTexts(DayTextOfToday(settings), settings).yearText;
    }
    return {};
}

std::string ExpiryDateText(const TCliOptions& options)
{
    if (options.expiry == TExpiry::None)
        return {};
    if (options.dateText)
        return *options.dateText;
    return TodaysDateText(options.expiry, SystemDateSettings());
}

} // namespace selvanor::cli
