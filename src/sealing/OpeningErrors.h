// SPDX-License-Identifier: GPL-3.0-or-later
// Why a sealed message does not open. The format has no check value, but sealing zero-fills the
// last block, so the bytes between the text's end and its block's end tell a wrong key text, and
// a message that is not a header and whole blocks can only be damaged.
#pragma once

#include "platform/Errors.h"
#include "sealing/ExpiryKeyText.h"

#include <string>
#include <string_view>

namespace selvanor {

// The message is not a length header and whole blocks that can hold that length.
class EDamagedMessage : public EError
{
public:
    EDamagedMessage() : EError("El mensaje encriptado está incompleto o dañado") {}
};

// The bytes after the text in its last block are not zeros: the message was sealed under
// another key text. Worded for no expiry; a front end that knows the expiry and the date text
// it used words it again with KeyMismatchMessage.
class EKeyMismatch : public EError
{
public:
    EKeyMismatch() : EError(KeyMismatchMessage(TExpiry::None, {})) {}

    // What the receiver is told: which texts do not match, and that an expired message no
    // longer opens. dateTextUtf8 is named for an expiry mode.
    static std::string KeyMismatchMessage(TExpiry expiry, std::string_view dateTextUtf8);
};

} // namespace selvanor
