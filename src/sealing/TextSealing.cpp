#include "sealing/TextSealing.h"

#include "cipher/AES.h"
#include "platform/Errors.h"
#include "platform/MemoryStream.h"
#include "platform/SecureWipe.h"
#include "platform/StringStream.h"
#include "sealing/Base64.h"

#include <algorithm>
#include <cstring>

namespace selvanor {

namespace {

constexpr std::int64_t kHeaderBytes = 4;
constexpr std::int64_t kBlockBytes = 16;

// The cipher key: the key text's first 32 bytes, zero bytes after a shorter one.
void FillKeyBuffer(TAESKey& key, std::string_view keytext)
{
    key.fill(0);
    std::memcpy(key.data(), keytext.data(), std::min(keytext.size(), key.size()));
}

// The key schedule of a key text; the key buffer never outlives this call.
void ExpandKeyText(TAESExpandedKey& schedule, std::string_view keytext)
{
    TAESKey key;
    TWipeOnExit wipeKey(key);
    FillKeyBuffer(key, keytext);
    ExpandAESKey(schedule, key);
}

std::int64_t BlockBytesFor(std::int64_t textBytes)
{
    return (textBytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
}

} // namespace

std::string EncriptarTexto(std::string_view text, std::string_view keytext)
{
    const auto textBytes = static_cast<std::int64_t>(text.size());
    if (textBytes > kMaxSealedTextBytes)
        throw EError("El mensaje es demasiado grande para encriptarse");

    TStringStream source{std::string(text)};
    TMemoryStream sealed;
    sealed.Reserve(kHeaderBytes + BlockBytesFor(textBytes));

    TAESExpandedKey schedule;
    TWipeOnExit wipeSchedule(schedule);
    ExpandKeyText(schedule, keytext);

    const auto length = static_cast<std::uint32_t>(textBytes);
    const std::uint8_t header[kHeaderBytes] = {
        static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
        static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    sealed.WriteBuffer(header, kHeaderBytes);
    EncryptAESStream(source, sealed, schedule);
    return Base64Encode(sealed.Memory(), static_cast<std::int32_t>(sealed.Size()));
}

std::string DesencriptarTexto(std::string_view armoured, std::string_view keytext)
{
    TMemoryStream sealed;
    TStringStream output;
    Base64Decode(armoured, sealed);
    sealed.SetPosition(0);

    TAESExpandedKey schedule;
    TWipeOnExit wipeSchedule(schedule);
    ExpandKeyText(schedule, keytext);

    std::uint8_t header[kHeaderBytes];
    sealed.ReadBuffer(header, kHeaderBytes);
    const auto storedLength = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(header[0]) | static_cast<std::uint32_t>(header[1]) << 8 |
        static_cast<std::uint32_t>(header[2]) << 16 | static_cast<std::uint32_t>(header[3]) << 24);

    // A header that claims more than the blocks hold comes only from damaged or cut armour;
    // refuse it before anything is allocated for the missing bytes.
    const std::int64_t decryptedBytes = BlockBytesFor(sealed.Size() - kHeaderBytes);
    if (storedLength > decryptedBytes)
        throw EError("El mensaje encriptado está incompleto o dañado");

    // Room for every block up front, so that no growth leaves a copy of the opened text behind.
    output.Reserve(decryptedBytes);
    DecryptAESStream(sealed, output, schedule);
    output.SetSize(storedLength);
    return output.TakeDataString();
}

} // namespace selvanor
