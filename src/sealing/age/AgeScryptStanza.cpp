// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/age/AgeScryptStanza.h"

#include "platform/system/SecureWipe.h"
#include "sealing/age/AgeBase64.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeFormat.h"

#include <algorithm>
#include <optional>
#include <string>

namespace selvanor::age {

namespace {

// The stanza's body is sealed with a zero nonce: its key is used once.
constexpr TNonce12 kBodyNonce{};

[[noreturn]] void Malformed()
{
    throw EAgeError(TAgeFault::HeaderMalformed);
}

void DeriveWrappingKey(std::string_view passphrase, std::string_view salt, unsigned workFactor,
                       TKey32& key)
{
    std::string labelledSalt(kScryptSaltLabel);
    labelledSalt += salt;
    Scrypt(passphrase, labelledSalt, workFactor, key);
}

// A decimal number without sign or leading zeros: "18", never "018", "+18" or "0x12". Every
// number of three digits or more is far above the limit, and reads as 100.
std::optional<unsigned> WorkFactorOf(std::string_view text)
{
    if (text.empty() || text[0] == '0' ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (text.size() > 2)
        return 100;
    unsigned value = 0;
    for (char c : text)
        value = value * 10 + static_cast<unsigned>(c - '0');
    return value;
}

} // namespace

TAgeStanza ScryptStanza(std::string_view passphrase, const TFileKey& fileKey, unsigned workFactor)
{
    std::array<unsigned char, kScryptSaltBytes> salt{};
    FillRandom(salt.data(), salt.size());
    const std::string_view saltBytes = ByteView(salt.data(), salt.size());
    TSecret<TKey32> key;
    DeriveWrappingKey(passphrase, saltBytes, workFactor, *key);
    std::array<unsigned char, kFileKeyBytes + kTagBytes> body{};
    SealChaChaPoly(*key, kBodyNonce, fileKey.data(), fileKey.size(), body.data());
    TAgeStanza stanza;
    stanza.arguments = {std::string(kScryptType), EncodeBase64(saltBytes, TPadding::Without),
                        std::to_string(workFactor)};
    stanza.body.assign(ByteView(body.data(), body.size()));
    return stanza;
}

void UnwrapScryptStanza(const std::vector<TAgeStanza>& stanzas, std::string_view passphrase,
                        TFileKey& fileKey)
{
    const auto scrypt = std::find_if(stanzas.begin(), stanzas.end(), [](const TAgeStanza& s) {
        return s.arguments.front() == kScryptType;
    });
    if (scrypt == stanzas.end())
        throw EAgeError(TAgeFault::NotForPassphrase);
    // A passphrase file has one recipient: with others beside it, whoever holds their keys could
    // change the message for the passphrase's holder too.
    if (stanzas.size() != 1 || scrypt->arguments.size() != 3)
        Malformed();
    const std::optional<std::string> salt = DecodeBase64(scrypt->arguments[1], TPadding::Without);
    if (!salt || salt->size() != kScryptSaltBytes)
        Malformed();
    const std::optional<unsigned> workFactor = WorkFactorOf(scrypt->arguments[2]);
    if (!workFactor)
        Malformed();
    if (*workFactor > kMaxWorkFactor)
        throw EAgeError(TAgeFault::WorkFactorTooHigh);
    if (scrypt->body.size() != kFileKeyBytes + kTagBytes)
        Malformed();
    TSecret<TKey32> key;
    DeriveWrappingKey(passphrase, *salt, *workFactor, *key);
    if (!OpenChaChaPoly(*key, kBodyNonce, UnsignedBytes(scrypt->body), scrypt->body.size(),
                        fileKey.data()))
        throw EAgeError(TAgeFault::WrongPassphrase);
}

} // namespace selvanor::age
