// SPDX-License-Identifier: GPL-3.0-or-later
// The primitives age is built from, all of them libsodium's: scrypt, HMAC-SHA-256, ChaCha20-
// Poly1305 (IETF) and the system's random numbers. HKDF-SHA-256 (RFC 5869) is written here on
// libsodium's HMAC. Bytes are passed as string views of char, as everywhere in the core.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace selvanor::age {

using TKey32 = std::array<unsigned char, 32>;
using TNonce12 = std::array<unsigned char, 12>;

// Fills size bytes at out from the system's random source.
void FillRandom(void* out, std::size_t size);

// scrypt with N = 2^logN, r = 8, p = 1. Raises EAgeError(MessageTooLarge) where the memory for
// it cannot be had.
void Scrypt(std::string_view passphrase, std::string_view salt, unsigned logN, TKey32& key);

void HmacSha256(std::string_view key, std::string_view data, TKey32& mac);

// HKDF-SHA-256 with an output of 32 bytes: one block of the expand step.
void HkdfSha256(std::string_view inputKey, std::string_view salt, std::string_view info,
                TKey32& key);

// ChaCha20-Poly1305 without additional data: out receives size bytes and the 16-byte tag.
void SealChaChaPoly(const TKey32& key, const TNonce12& nonce, const unsigned char* in,
                    std::size_t size, unsigned char* out);

// The reverse: sealedSize bytes in, sealedSize - 16 out. False when sealedSize is shorter than
// the tag or the tag does not verify; nothing deciphered reaches out then.
bool OpenChaChaPoly(const TKey32& key, const TNonce12& nonce, const unsigned char* in,
                    std::size_t sealedSize, unsigned char* out);

// Equal in time that does not depend on where the bytes differ.
bool EqualMacs(const TKey32& a, const TKey32& b);

inline const unsigned char* UnsignedBytes(std::string_view bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

inline std::string_view ByteView(const unsigned char* bytes, std::size_t size)
{
    return {reinterpret_cast<const char*>(bytes), size};
}

} // namespace selvanor::age
