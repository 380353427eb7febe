// SPDX-License-Identifier: GPL-3.0-or-later
// Lets GoogleTest print dates in failure messages as 2025-12-13.
#pragma once

#include "platform/dates/Date.h"

#include <cstdio>
#include <ostream>

namespace selvanor {

inline void PrintTo(const TDate& date, std::ostream* out)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    *out << text;
}

} // namespace selvanor
