// SPDX-License-Identifier: GPL-3.0-or-later
// The passphrase recipient: "-> scrypt SALT LOG2N" with the file key sealed in its body under
// the key scrypt derives from the passphrase and "age-encryption.org/v1/scrypt" || SALT.
#pragma once

#include "sealing/age/AgeHeader.h"

#include <array>
#include <string_view>
#include <vector>

namespace selvanor::age {

using TFileKey = std::array<unsigned char, 16>;

// The stanza that gives fileKey to whoever knows passphrase, with a fresh salt.
TAgeStanza ScryptStanza(std::string_view passphrase, const TFileKey& fileKey, unsigned workFactor);

// The file key of a header whose one stanza is a scrypt stanza. Raises EAgeError: HeaderMalformed
// for a scrypt stanza beside others or one that breaks its rules, WorkFactorTooHigh above
// kMaxWorkFactor (before any work), NotForPassphrase when no stanza is scrypt, WrongPassphrase
// when the body does not open.
void UnwrapScryptStanza(const std::vector<TAgeStanza>& stanzas, std::string_view passphrase,
                        TFileKey& fileKey);

} // namespace selvanor::age
