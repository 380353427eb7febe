// SPDX-License-Identifier: GPL-3.0-or-later
// What selvanor-cli does once its command line is understood.
#pragma once

#include "cli/CliOptions.h"

#include <string>

namespace selvanor::cli {

// Runs seal or open: reads the input, forms the key text, writes the result. Raises EError.
void RunCommand(const TCliOptions& options);

} // namespace selvanor::cli
