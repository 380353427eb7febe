// SPDX-License-Identifier: GPL-3.0-or-later
// Comparisons whose time and memory accesses do not depend on the bytes compared.
#pragma once

#include <cstddef>
#include <cstdint>

namespace selvanor {

// True when all size bytes at data are zero. Every byte is read, whatever the earlier ones
// held, and no branch depends on them until the answer is known.
bool ConstantTimeIsZero(const std::uint8_t* data, std::size_t size);

} // namespace selvanor
