// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/age/AgePayload.h"

#include "platform/system/SecureWipe.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeFormat.h"

namespace selvanor::age {

namespace {

void DerivePayloadKey(const TFileKey& fileKey, std::string_view nonce, TKey32& key)
{
    HkdfSha256(ByteView(fileKey.data(), fileKey.size()), nonce, "payload", key);
}

TNonce12 ChunkNonce(std::uint64_t counter, bool last)
{
    TNonce12 nonce{};
    for (std::size_t i = 0; i < 8; ++i)
        nonce[10 - i] = static_cast<unsigned char>(counter >> (8 * i));
    nonce[11] = last ? 1 : 0;
    return nonce;
}

} // namespace

std::size_t SealedPayloadBytes(std::size_t textBytes)
{
    const std::size_t chunks = textBytes == 0 ? 1 : (textBytes + kChunkBytes - 1) / kChunkBytes;
    return textBytes + chunks * kTagBytes;
}

void SealPayload(const TFileKey& fileKey, std::string_view nonce, std::string_view text,
                 unsigned char* out)
{
    TSecret<TKey32> key;
    DerivePayloadKey(fileKey, nonce, *key);
    const unsigned char* in = UnsignedBytes(text);
    std::size_t left = text.size();
    // A message of a whole number of chunks ends with a full chunk marked last, never with an
    // empty one; only the empty message is one empty chunk.
    for (std::uint64_t counter = 0;; ++counter) {
        const std::size_t size = left < kChunkBytes ? left : kChunkBytes;
        const bool last = size == left;
        SealChaChaPoly(*key, ChunkNonce(counter, last), in, size, out);
        in += size;
        out += size + kTagBytes;
        left -= size;
        if (last)
            return;
    }
}

std::size_t OpenPayload(const TFileKey& fileKey, std::string_view nonce, std::string_view payload,
                        unsigned char* out, std::size_t& verified)
{
    TSecret<TKey32> key;
    DerivePayloadKey(fileKey, nonce, *key);
    verified = 0;
    const unsigned char* in = UnsignedBytes(payload);
    std::size_t left = payload.size();
    // As age reads it: a short chunk must be the last; a full one is tried as one of many first,
    // then as the last, which must then end the payload. A payload that ends after a chunk not
    // marked last, or holds nothing at all, was cut.
    for (std::uint64_t counter = 0;; ++counter) {
        if (left == 0)
            throw EAgeError(TAgeFault::PayloadDamaged);
        const std::size_t size = left < kSealedChunkBytes ? left : kSealedChunkBytes;
        bool last = size < kSealedChunkBytes;
        if (last || !OpenChaChaPoly(*key, ChunkNonce(counter, false), in, size, out + verified)) {
            last = true;
            if (!OpenChaChaPoly(*key, ChunkNonce(counter, true), in, size, out + verified))
                throw EAgeError(TAgeFault::PayloadDamaged);
            // The last chunk is empty only when it is the first: the whole message is empty.
            if (size == kTagBytes && counter != 0)
                throw EAgeError(TAgeFault::PayloadDamaged);
        }
        verified += size - kTagBytes;
        in += size;
        left -= size;
        if (last) {
            if (left != 0)
                throw EAgeError(TAgeFault::PayloadDamaged);
            return verified;
        }
    }
}

} // namespace selvanor::age
