// SPDX-License-Identifier: GPL-3.0-or-later
// The second format: age v1 (age-encryption.org/v1) with one passphrase recipient, the "scrypt"
// stanza, in its binary form or its ASCII armour. What we write and what we accept, in one place;
// docs/FORMAT.md says which part of age this is; age-encryption.org/v1 defines the rest.
//
// A file is a text header (the version line, one stanza per recipient, the MAC line, each line
// ended by LF) followed by a 16-byte nonce and the payload: the message in chunks of 64 KiB,
// each enciphered with ChaCha20-Poly1305 under a key derived from the file key and the nonce.
#pragma once

#include <cstddef>
#include <string_view>

namespace selvanor::age {

inline constexpr std::string_view kVersionLine = "age-encryption.org/v1";
// What every age file starts with, whatever its version: a file that starts so is age's.
inline constexpr std::string_view kIntroPrefix = "age-encryption.org/";
inline constexpr std::string_view kStanzaPrefix = "-> ";
inline constexpr std::string_view kMacPrefix = "---";

inline constexpr std::size_t kFileKeyBytes = 16;
inline constexpr std::size_t kMacBytes = 32;
inline constexpr std::size_t kStanzaLineChars = 64; // a full body line; the last is shorter

// The scrypt stanza: "-> scrypt SALT LOG2N", its body the file key sealed under the key that
// scrypt derives from the passphrase and the labelled salt.
inline constexpr std::string_view kScryptType = "scrypt";
inline constexpr std::string_view kScryptSaltLabel = "age-encryption.org/v1/scrypt";
inline constexpr std::size_t kScryptSaltBytes = 16;
inline constexpr unsigned kScryptR = 8;
inline constexpr unsigned kScryptP = 1;
// age's own default when sealing, and the highest it opens: each step up doubles the work.
inline constexpr unsigned kDefaultWorkFactor = 18;
inline constexpr unsigned kMaxWorkFactor = 22;

// The payload: a nonce, then STREAM chunks of kChunkBytes of text and a tag each; the last
// chunk may be shorter, and is empty only when the whole message is.
inline constexpr std::size_t kPayloadNonceBytes = 16;
inline constexpr std::size_t kChunkBytes = 64 * 1024;
inline constexpr std::size_t kTagBytes = 16;
inline constexpr std::size_t kSealedChunkBytes = kChunkBytes + kTagBytes;

// The armour: canonical padded base64 in lines of 64 characters between these two lines.
inline constexpr std::string_view kArmourBegin = "-----BEGIN AGE ENCRYPTED FILE-----";
inline constexpr std::string_view kArmourEnd = "-----END AGE ENCRYPTED FILE-----";
inline constexpr std::size_t kArmourLineChars = 64;

} // namespace selvanor::age
