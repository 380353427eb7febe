// SPDX-License-Identifier: GPL-3.0-or-later
// The age format as the front ends offer it: the passphrase a receiver types into age, and
// what each fault tells the user, in the same words in the window, selvanor-cli and the page.
#pragma once

#include "frontend/ExpiryKeyText.h"
#include "platform/system/SecretBytes.h"
#include "sealing/age/AgeErrors.h"

#include <string>
#include <string_view>

namespace selvanor {

// The two formats a message may be sealed in; the old one stays the default everywhere.
enum class TSealFormat
{
    Selvanor,
    Age,
};

// The passphrase of a message in the age format: the password, then the date text in an expiry
// mode, both UTF-8 as they stand, so that "age -d" opens it with the two typed one after the
// other. Raises EError for an expiry whose date text is empty (the message would not expire).
TSecretBytes AgePassphrase(std::string_view passwordUtf8, TExpiry expiry,
                           std::string_view dateTextUtf8);

// The user's sentence for a fault in opening (or sealing) an age message.
std::string AgeFaultMessage(age::TAgeFault fault, TExpiry expiry, std::string_view dateTextUtf8);

} // namespace selvanor
