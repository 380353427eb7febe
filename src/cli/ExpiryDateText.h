// SPDX-License-Identifier: GPL-3.0-or-later
// The date text that selvanor-cli puts after the password.
#pragma once

#include "cli/CliOptions.h"

#include <string>

namespace selvanor::cli {

// --date-text when given, else today's date text of the mode with the user's settings; empty
// for no expiry. UTF-8.
std::string ExpiryDateText(const TCliOptions& options);

} // namespace selvanor::cli
