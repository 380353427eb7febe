// SPDX-License-Identifier: GPL-3.0-or-later
// Sealed messages: a text enciphered under a key text, carried as base64 armour.
//
// The sealed message is the text's length in bytes (4 bytes, signed, least significant first,
// in clear) followed by the text's 16-byte blocks, each enciphered on its own (ECB) with AES-256,
// the last one zero-filled. The key is the first 32 bytes of the key text, zero-filled; it is not
// hashed or stretched. Texts and key texts are 8-bit byte strings (Windows-1252). docs/FORMAT.md
// describes the whole format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace selvanor {

// Seals text under keytext and returns the armoured text.
std::string EncriptarTexto(std::string_view text, std::string_view keytext);

// Opens armoured text under keytext and returns the text. Raises EReadError ("Stream read
// error") when the armour is empty, rejected or shorter than the length header; EDamagedMessage
// when the header holds a negative length or the rest is not exactly the blocks its length
// needs (fewer: cut short; more: a length changed); EKeyMismatch when the bytes after the text in
// its last block are not zero, as they are under any key text but the sealer's. A text whose length
// is a multiple of 16 has no such bytes, and a wrong key text then opens it to unreadable bytes
// without an error. The text comes back as a std::string, not in TSecretBytes: it may be tens of
// megabytes and goes on to the message area as it is, where a conversion would cost a copy that
// would need wiping too; the caller wipes it (TWipeStringOnExit).
std::string DesencriptarTexto(std::string_view armoured, std::string_view keytext);

} // namespace selvanor
