// SPDX-License-Identifier: GPL-3.0-or-later
// Sealing a message in age's passphrase format and opening one, whole: what the front ends call.
// The passphrase is bytes as the receiver types them into age (UTF-8); the message is bytes.
#pragma once

#include "sealing/age/AgeFormat.h"
#include "sealing/age/AgeScryptStanza.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace selvanor::age {

// The most message bytes sealed or opened at once: the old format's own limit, which every
// front end already holds its texts to.
inline constexpr std::size_t kMaxAgeTextBytes = 0x7FFFFFF0;

// The age armour of text sealed under passphrase, with a fresh file key, salt and nonce; every
// line ended by lineBreak. Raises EAgeError(MessageTooLarge) past kMaxAgeTextBytes.
std::string SealAgeArmoured(std::string_view text, std::string_view passphrase,
                            std::string_view lineBreak, unsigned workFactor = kDefaultWorkFactor);

// True when input is meant as an age file: the armour (after any white space) or the binary
// form, which starts with the version line's prefix.
bool IsAgeMessage(std::string_view input);

// The message of an age file, armoured or binary, sealed under passphrase. Raises EAgeError;
// nothing of the message leaves on a failure, not even the chunks that verified. The caller
// wipes the result when done (TWipeStringOnExit).
std::string OpenAgeMessage(std::string_view input, std::string_view passphrase);

// The message of a binary age file whose file key is known: the MAC and the payload checked
// under it, the stanzas only read. For opening test files of any recipient type; raises
// EAgeError, and on PayloadDamaged leaves in verifiedText what verified before the fault.
std::string OpenAgeFileWithKey(std::string_view file, const TFileKey& fileKey,
                               std::string& verifiedText);

} // namespace selvanor::age
