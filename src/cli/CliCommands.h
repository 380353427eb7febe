// SPDX-License-Identifier: GPL-3.0-or-later
// What selvanor-cli does once its command line is understood.
#pragma once

#include "cli/CliOptions.h"

#include <string>

namespace selvanor::cli {

// The key text: the password's Windows-1252 bytes, then those of the date text (empty for no
// expiry). Raises EError for an empty password or a character outside Windows-1252; the error
// for the password never shows any of it.
std::string FormKeyText(const std::string& passwordUtf8, const std::string& dateTextUtf8);

// Runs seal or open: reads the input, forms the key text, writes the result. Raises EError.
void RunCommand(const TCliOptions& options);

} // namespace selvanor::cli
