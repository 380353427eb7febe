// SPDX-License-Identifier: GPL-3.0-or-later
// The short date that Windows gives a new user of a locale, for systems that are not Windows.
// Most messages are sealed on Windows with today's default date text; a receiver on Linux or in
// a browser gets the same default text only by writing today the way that Windows does, not the
// way the system's own locale data does (es_ES: "17/12/2026" on Windows, "17/12/26" in Qt).
#pragma once

#include "platform/dates/LocaleDateFormat.h"

#include <optional>
#include <string_view>

namespace selvanor {

// Windows' two values for the locale: LOCALE_SSHORTDATE and LOCALE_SDATE, as they stand.
struct TWindowsShortDate
{
    std::string_view shortDate;
    std::string_view separator;
};

// The locale's entry, by name: a BCP 47 tag ("es-ES", "es-419"), Qt's "es_ES", or a POSIX name
// ("es_ES.UTF-8@euro"), in any letter case; a script subtag is passed over ("zh-Hant-TW") and
// whatever follows the region is ignored. A language alone ("es") takes the region Windows
// takes for it where that is one clear choice. Nothing for a locale the table does not have,
// for a language alone without a clear region, and for the C and POSIX locales.
std::optional<TWindowsShortDate> WindowsDefaultShortDate(std::string_view localeName);

// The entry as the date writer's pattern and separator, made as the Windows build makes them
// from the user's own values (DateFormatFromWindows).
std::optional<TLocaleDateFormat> WindowsDefaultDateFormat(std::string_view localeName);

} // namespace selvanor
