// SPDX-License-Identifier: GPL-3.0-or-later
// The locale module: SystemQtLocaleDates in a shared object of its own, which links Qt Core so
// that a program that loads it on demand need not. Its one entry point is a C name, looked up
// with dlsym.
#pragma once

#include "locale/QtLocaleDates.h"

// Fills *dates and gives true; false when Qt could not be read (out of memory).
#define SELVANOR_LOCALE_MODULE_ENTRY "selvanor_system_qt_locale_dates"
using TSystemQtLocaleDatesEntry = bool (*)(selvanor::TQtLocaleDates* dates) noexcept;
