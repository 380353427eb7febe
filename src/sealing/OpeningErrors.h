// SPDX-License-Identifier: GPL-3.0-or-later
// Why a sealed message does not open. The format has no check value, but sealing zero-fills the
// last block, so the bytes between the text's end and its block's end tell a wrong key text, and
// a message that is not a header and exactly the blocks its length needs can only be damaged.
#pragma once

#include "platform/Errors.h"

namespace selvanor {

// The message is not a length header followed by exactly the blocks that hold that length.
class EDamagedMessage : public EError
{
public:
    EDamagedMessage() : EError("El mensaje encriptado está incompleto o dañado") {}
};

// The bytes after the text in its last block are not zeros: the message was sealed under
// another key text. Worded for a password alone; a front end that knows the expiry and the date
// text it used may word it again.
class EKeyMismatch : public EError
{
public:
    EKeyMismatch();
};

} // namespace selvanor
