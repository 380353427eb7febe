// SPDX-License-Identifier: GPL-3.0-or-later
// The date text that selvanor-cli puts after the password.
#pragma once

#include "cli/CliOptions.h"
#include "platform/dates/DateSettings.h"

#include <string>

namespace selvanor::cli {

// Today's date text of the mode, the text the window's date field of that mode starts with.
// Raises EConvertError for the month and year when the day text does not read back.
std::string TodaysDateText(TExpiry expiry, const TDateSettings& settings);

// --date-text when given, else today's date text of the mode with the user's settings; empty
// for no expiry. UTF-8.
std::string ExpiryDateText(const TCliOptions& options);

} // namespace selvanor::cli
