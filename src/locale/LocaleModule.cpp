// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/LocaleModule.h"

#include <type_traits>

// The module is built with hidden symbols; this is the one it exports.
extern "C" __attribute__((visibility("default"))) bool
selvanor_system_locale_date_data(selvanor::TLocaleDateData* dates) noexcept
{
    try {
        *dates = selvanor::SystemLocaleDateDataThroughQt();
        return true;
    } catch (...) {
        return false;
    }
}

// The entry's type, checked where it is defined.
static_assert(
    std::is_same_v<decltype(&selvanor_system_locale_date_data), TSystemLocaleDateDataEntry>);
