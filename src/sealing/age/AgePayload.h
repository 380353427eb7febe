// SPDX-License-Identifier: GPL-3.0-or-later
// The payload: the message in STREAM chunks of 64 KiB, each sealed with ChaCha20-Poly1305 under
// HKDF-SHA-256(file key, nonce, "payload") and a nonce of an 11-byte big-endian counter and a
// last-chunk flag, so that chunks cannot be dropped, reordered, cut or added to unseen.
#pragma once

#include "sealing/age/AgeScryptStanza.h"

#include <cstddef>
#include <string_view>

namespace selvanor::age {

// The sealed size of a message of textBytes: its chunks with a tag each, and at least one.
std::size_t SealedPayloadBytes(std::size_t textBytes);

// Seals text into out, which holds SealedPayloadBytes(text.size()) bytes.
void SealPayload(const TFileKey& fileKey, std::string_view nonce, std::string_view text,
                 unsigned char* out);

// Opens payload into out, which holds payload.size() bytes, and returns the text's length.
// Raises EAgeError(PayloadDamaged) when a chunk does not verify or the chunks do not end as
// sealing ends them; verified then receives how many bytes at out had verified before the
// fault, and the caller must discard them: the message as a whole is not authentic.
std::size_t OpenPayload(const TFileKey& fileKey, std::string_view nonce, std::string_view payload,
                        unsigned char* out, std::size_t& verified);

} // namespace selvanor::age
