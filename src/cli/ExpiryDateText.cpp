// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExpiryDateText.h"

#include "locale/SystemDateSettings.h"

namespace selvanor::cli {

std::string ExpiryDateText(const TCliOptions& options)
{
    if (options.expiry == TExpiry::None)
        return {};
    if (options.dateText)
        return *options.dateText;
    return TodaysDateText(options.expiry, SystemDateSettings());
}

} // namespace selvanor::cli
