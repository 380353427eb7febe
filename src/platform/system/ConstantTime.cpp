// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/ConstantTime.h"

namespace selvanor {

bool ConstantTimeIsZero(const std::uint8_t* data, std::size_t size)
{
    // The accumulator is volatile so that the optimiser cannot stop at the first non-zero byte.
    volatile std::uint8_t seen = 0;
    for (std::size_t i = 0; i < size; ++i)
        seen = static_cast<std::uint8_t>(seen | data[i]);
    return seen == 0;
}

} // namespace selvanor
