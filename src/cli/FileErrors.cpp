// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileErrors.h"

namespace selvanor::cli {

std::string WithArticle(const std::string& name)
{
    if (name == kStandardInputName || name == kStandardOutputName)
        return "la " + name;
    return name;
}

} // namespace selvanor::cli
