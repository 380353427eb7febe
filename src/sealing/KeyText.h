// SPDX-License-Identifier: GPL-3.0-or-later
// From key text to key schedule: the cipher key is the key text's first 32 bytes, zero bytes
// after a shorter one; it is not hashed or stretched.
#pragma once

#include "cipher/AES.h"

#include <cstddef>
#include <string_view>

namespace selvanor {

// How many bytes of a key text make the key; the rest does not count.
inline constexpr std::size_t kKeyTextCountedBytes = sizeof(TAESKey);

// Fills schedule from keytext, expanded on the active cipher path (constant-time on all but the
// reference path); the 32-byte key buffer is wiped before this returns.
void ExpandKeyText(TAESExpandedKey& schedule, std::string_view keytext);

} // namespace selvanor
