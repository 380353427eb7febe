// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt reads of a locale for dates, in plain types free of Qt: a program can have it from Qt
// linked in (the window) or from the locale module loaded only when it asks (selvanor-cli), and
// both make their date settings from it here, the same way.
#pragma once

#include "platform/dates/DateSettings.h"

#include <string>

namespace selvanor {

struct TLocaleDateData
{
    // The locale's name as the system gives it ("es_ES.UTF-8" from the environment on Unix).
    std::string localeName;
    // The short date format in Qt's pattern letters ("dd/MM/yyyy"); empty when the locale gives
    // none of its own.
    std::string shortDateFormat;
    // Month and weekday names and today's date; the pattern and separator are left unset.
    TDateSettings names;
};

// The settings: names and today as read; the pattern and separator are those Windows gives a new
// user of the locale where the table of Windows' short dates has it (a message sealed on Windows
// with today's default date text opens here with today's), else translated from Qt's format
// ("m/d/yy" and "/" from an empty one).
TDateSettings DateSettingsFromLocaleData(const TLocaleDateData& dates);

// The system's locale and today's date, through Qt Core: on Windows Qt reads the user's own
// short date setting, on Unix the locale that the environment names.
TLocaleDateData SystemLocaleDateDataThroughQt();

} // namespace selvanor
