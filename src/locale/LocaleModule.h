// SPDX-License-Identifier: GPL-3.0-or-later
// The locale module: SystemLocaleDateDataThroughQt in a shared object of its own, which links
// Qt Core so that a program that loads it on demand need not. Its one entry point is a C name,
// looked up with dlsym.
#pragma once

#include "locale/LocaleDateData.h"

// Fills *dates and gives true; false when Qt could not be read (out of memory).
#define SELVANOR_LOCALE_MODULE_ENTRY "selvanor_system_locale_date_data"
using TSystemLocaleDateDataEntry = bool (*)(selvanor::TLocaleDateData* dates) noexcept;
