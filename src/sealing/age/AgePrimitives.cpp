// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/age/AgePrimitives.h"

#include "platform/system/SecureWipe.h"
#include "sealing/age/AgeErrors.h"

#include <sodium.h>

#include <stdexcept>

namespace selvanor::age {

namespace {

// sodium_init picks the fastest code for this processor and opens the random source; it may be
// called any number of times, from any thread.
void EnsureSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start");
}

} // namespace

void FillRandom(void* out, std::size_t size)
{
    EnsureSodium();
    randombytes_buf(out, size);
}

void Scrypt(std::string_view passphrase, std::string_view salt, unsigned logN, TKey32& key)
{
    EnsureSodium();
    const std::uint64_t n = std::uint64_t{1} << logN;
    if (crypto_pwhash_scryptsalsa208sha256_ll(UnsignedBytes(passphrase), passphrase.size(),
                                              UnsignedBytes(salt), salt.size(), n, 8, 1, key.data(),
                                              key.size()) != 0)
        throw EAgeError(TAgeFault::MessageTooLarge);
}

void HmacSha256(std::string_view key, std::string_view data, TKey32& mac)
{
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, UnsignedBytes(key), key.size());
    crypto_auth_hmacsha256_update(&state, UnsignedBytes(data), data.size());
    crypto_auth_hmacsha256_final(&state, mac.data());
    SecureWipeObject(state);
}

void HkdfSha256(std::string_view inputKey, std::string_view salt, std::string_view info,
                TKey32& key)
{
    // Extract: the pseudo-random key is HMAC(salt, input key), an empty salt being 32 zeros.
    static constexpr unsigned char kZeroSalt[32] = {};
    TSecret<TKey32> prk;
    HmacSha256(salt.empty() ? ByteView(kZeroSalt, sizeof kZeroSalt) : salt, inputKey, *prk);
    // Expand, one block: T(1) = HMAC(prk, info || 0x01).
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, prk->data(), prk->size());
    crypto_auth_hmacsha256_update(&state, UnsignedBytes(info), info.size());
    static constexpr unsigned char kFirstBlock = 1;
    crypto_auth_hmacsha256_update(&state, &kFirstBlock, 1);
    crypto_auth_hmacsha256_final(&state, key.data());
    SecureWipeObject(state);
}

void SealChaChaPoly(const TKey32& key, const TNonce12& nonce, const unsigned char* in,
                    std::size_t size, unsigned char* out)
{
    EnsureSodium();
    crypto_aead_chacha20poly1305_ietf_encrypt_detached(out, out + size, nullptr, in, size, nullptr,
                                                       0, nullptr, nonce.data(), key.data());
}

bool OpenChaChaPoly(const TKey32& key, const TNonce12& nonce, const unsigned char* in,
                    std::size_t sealedSize, unsigned char* out)
{
    EnsureSodium();
    if (sealedSize < crypto_aead_chacha20poly1305_ietf_ABYTES)
        return false;
    const std::size_t size = sealedSize - crypto_aead_chacha20poly1305_ietf_ABYTES;
    // libsodium checks the tag before it deciphers anything, and leaves zeros in out on failure.
    return crypto_aead_chacha20poly1305_ietf_decrypt_detached(
               out, nullptr, in, size, in + size, nullptr, 0, nonce.data(), key.data()) == 0;
}

bool EqualMacs(const TKey32& a, const TKey32& b)
{
    return crypto_verify_32(a.data(), b.data()) == 0;
}

} // namespace selvanor::age
