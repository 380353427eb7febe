// SPDX-License-Identifier: GPL-3.0-or-later
// The key text of a message and its key schedule. The key text is the password's Windows-1252
// bytes, then, for a message that expires, the bytes of its date text; the cipher key is the key
// text's first 32 bytes, zero bytes after a shorter one; it is not hashed or stretched.
#pragma once

#include "cipher/AES.h"
#include "platform/system/SecretBytes.h"

#include <cstddef>
#include <string_view>

namespace selvanor {

// How many bytes of a key text make the key; the rest does not count.
inline constexpr std::size_t kKeyTextCountedBytes = sizeof(TAESKey);

// The key text of passwordBytes and dateBytes; empty dateBytes is a message without expiry.
TSecretBytes FormKeyText(std::string_view passwordBytes, std::string_view dateBytes);

// True when a date text of dateBytes after a password of passwordBytes counts whole in the key,
// so that the message expires as its date text says.
constexpr bool DateTextCountsWhole(std::size_t passwordBytes, std::size_t dateBytes)
{
    return passwordBytes + dateBytes <= kKeyTextCountedBytes;
}

// Fills schedule from keytext, expanded on the active cipher path (constant-time on all but the
// reference path); the 32-byte key buffer is wiped before this returns.
void ExpandKeyText(TAESExpandedKey& schedule, std::string_view keytext);

} // namespace selvanor
