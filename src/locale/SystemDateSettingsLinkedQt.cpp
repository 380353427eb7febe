// SPDX-License-Identifier: GPL-3.0-or-later
// The date settings through Qt linked into the program.
#include "locale/LocaleDateData.h"
#include "locale/SystemDateSettings.h"

namespace selvanor {

TDateSettings SystemDateSettings()
{
    return DateSettingsFromLocaleData(SystemLocaleDateDataThroughQt());
}

} // namespace selvanor
