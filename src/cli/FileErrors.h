// SPDX-License-Identifier: GPL-3.0-or-later
// The errors selvanor-cli reports for files: which file, and the system's reason (errno), worded
// as platform/FileErrors.h words them for every front end.
#pragma once

#include "files/SystemFileErrors.h"

#include <string>

namespace selvanor::cli {

// name as it reads inside a sentence: a standard stream with its article ("la entrada
// estándar"), a file's quoted path as it is.
std::string WithArticle(const std::string& name);

} // namespace selvanor::cli
