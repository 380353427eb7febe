// SPDX-License-Identifier: GPL-3.0-or-later
// The user's date settings and today's date, as the window and selvanor-cli take them at
// start-up. Today's date is read on each call; Qt reads the locale once per process.
// Windows programs read it with the Windows locale functions (selvanor_locale); on other systems
// the window reads it through Qt linked in (selvanor_locale too), and selvanor-cli through the
// locale module, which it loads only when it needs the date (selvanor_locale_loaded), so that
// sealing and opening start without loading Qt.
#pragma once

#include "platform/dates/DateSettings.h"

namespace selvanor {

// The short date pattern and separator from the locale ("m/d/yy" and "/" when it gives none),
// month and weekday names, and today's date from the local clock.
TDateSettings SystemDateSettings();

} // namespace selvanor
