// SPDX-License-Identifier: GPL-3.0-or-later
// What each fault in sealing or opening a message tells the user, in the same words in the
// window, selvanor-cli and the page.
#pragma once

#include "frontend/ExpiryKeyText.h"
#include "sealing/OpeningErrors.h"

#include <string>
#include <string_view>

namespace selvanor {

// Also what selvanor-cli says of an input too large to seal, before any sealing starts.
inline constexpr const char* kMessageTooLarge = "El mensaje es demasiado grande para encriptarse";

// What the receiver is told when the key text does not open the message: which texts do not
// match, and that an expired message no longer opens. dateTextUtf8 is named for an expiry mode.
std::string KeyMismatchMessage(TExpiry expiry, std::string_view dateTextUtf8);

// The user's sentence for a fault in sealing or opening a message; expiry and dateTextUtf8 are
// those the key text was formed from.
std::string SealingFaultMessage(TSealingFault fault, TExpiry expiry, std::string_view dateTextUtf8);

} // namespace selvanor
