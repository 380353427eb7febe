// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/age/AgeSealing.h"

#include "platform/system/SecureWipe.h"
#include "sealing/age/AgeArmour.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeHeader.h"
#include "sealing/age/AgePayload.h"

namespace selvanor::age {

namespace {

void ComputeHeaderMac(const TFileKey& fileKey, std::string_view macedText, TKey32& mac)
{
    TSecret<TKey32> macKey;
    HkdfSha256(ByteView(fileKey.data(), fileKey.size()), {}, "header", *macKey);
    HmacSha256(ByteView(macKey->data(), macKey->size()), macedText, mac);
}

// The message of a read file under its file key; on a payload fault, what verified is moved to
// verifiedText if the caller asks for it and wiped otherwise.
std::string OpenReadFile(const TAgeFile& file, const TFileKey& fileKey, std::string* verifiedText)
{
    TKey32 mac{};
    ComputeHeaderMac(fileKey, file.header.macedText, mac);
    if (!EqualMacs(mac, file.header.mac))
        throw EAgeError(TAgeFault::HeaderAltered);
    if (file.payload.size() > kMaxAgeTextBytes + kMaxAgeTextBytes / kChunkBytes * kTagBytes)
        throw EAgeError(TAgeFault::MessageTooLarge);
    std::string text(file.payload.size(), '\0');
    std::size_t verified = 0;
    try {
        text.resize(OpenPayload(fileKey, file.nonce, file.payload,
                                reinterpret_cast<unsigned char*>(text.data()), verified));
    } catch (const EAgeError&) {
        if (verifiedText) {
            text.resize(verified);
            *verifiedText = std::move(text);
        } else {
            SecureWipe(text.data(), text.size());
        }
        throw;
    }
    return text;
}

std::string BinaryFileOf(std::string_view input)
{
    return LooksLikeAgeArmour(input) ? DecodeAgeArmour(input) : std::string(input);
}

} // namespace

std::string SealAgeArmoured(std::string_view text, std::string_view passphrase,
                            std::string_view lineBreak, unsigned workFactor)
{
    if (text.size() > kMaxAgeTextBytes)
        throw EAgeError(TAgeFault::MessageTooLarge);
    TSecret<TFileKey> fileKey;
    FillRandom(fileKey->data(), fileKey->size());
    const std::vector<TAgeStanza> stanzas{ScryptStanza(passphrase, *fileKey, workFactor)};
    std::string file = HeaderTextToMac(stanzas);
    TKey32 mac{};
    ComputeHeaderMac(*fileKey, file, mac);
    file += MacLineEnd(mac);
    unsigned char nonce[kPayloadNonceBytes];
    FillRandom(nonce, sizeof nonce);
    file.append(ByteView(nonce, sizeof nonce));
    const std::size_t headerBytes = file.size();
    file.resize(headerBytes + SealedPayloadBytes(text.size()));
    SealPayload(*fileKey, ByteView(nonce, sizeof nonce), text,
                reinterpret_cast<unsigned char*>(file.data() + headerBytes));
    return EncodeAgeArmour(file, lineBreak);
}

bool IsAgeMessage(std::string_view input)
{
    return input.starts_with(kIntroPrefix) || LooksLikeAgeArmour(input);
}

std::string OpenAgeMessage(std::string_view input, std::string_view passphrase)
{
    const std::string binary = BinaryFileOf(input);
    const TAgeFile file = ReadAgeFile(binary);
    TSecret<TFileKey> fileKey;
    UnwrapScryptStanza(file.header.stanzas, passphrase, *fileKey);
    return OpenReadFile(file, *fileKey, nullptr);
}

std::string OpenAgeFileWithKey(std::string_view file, const TFileKey& fileKey,
                               std::string& verifiedText)
{
    return OpenReadFile(ReadAgeFile(file), fileKey, &verifiedText);
}

} // namespace selvanor::age
