// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a sealed message under a key text, on any input. The first byte tells how the rest is
// read: its low six bits are the key text's length (0 to 63, so that keys longer than 32 bytes
// come up), and its high bit says whether the text after the key is armour as it stands or the
// sealed bytes themselves, armoured here so that headers and blocks get explored.
//
// Opening either returns exactly the stored length (nothing for a length of 0 or less), never
// more than the blocks hold, or raises one of its two documented errors for the case it names.
// scripts/fuzz runs this with a malloc limit, so that no header can make it allocate for bytes
// that are not there.
#include "FuzzCheck.h"
#include "platform/Errors.h"
#include "reference/Base64Stream.h"
#include "reference/MemoryStream.h"
#include "sealing/Base64.h"
#include "sealing/SealedFormat.h"
#include "sealing/TextSealing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace selvanor::fuzz {
namespace {

constexpr auto kHeaderBytes = static_cast<std::int64_t>(kSealedHeaderBytes);
constexpr auto kBlockBytes = static_cast<std::int64_t>(kSealedBlockBytes);

std::string SealedBytesOf(std::string_view armour)
{
    TMemoryStream sink;
    Base64Decode(armour, sink);
    return std::string(reinterpret_cast<const char*>(sink.Memory()),
                       static_cast<std::size_t>(sink.Size()));
}

std::int32_t StoredLength(const std::string& sealed)
{
    return GetSealedLength(reinterpret_cast<const std::uint8_t*>(sealed.data()));
}

} // namespace
} // namespace selvanor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace selvanor;
    using namespace selvanor::fuzz;
    if (size == 0)
        return 0;
    const std::size_t keyBytes = std::min<std::size_t>(data[0] & 0x3F, size - 1);
    const bool armourHere = (data[0] & 0x80) != 0;
    const std::string_view keyText(reinterpret_cast<const char*>(data + 1), keyBytes);
    const std::string_view rest(reinterpret_cast<const char*>(data + 1 + keyBytes),
                                size - 1 - keyBytes);
    const std::string armour =
        armourHere ? Base64Encode(rest.data(), static_cast<std::int32_t>(rest.size()))
                   : std::string(rest);

    const std::string sealed = SealedBytesOf(armour);
    const auto sealedBytes = static_cast<std::int64_t>(sealed.size());
    const std::int64_t blockBytes =
        (sealedBytes - kHeaderBytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;

    std::string opened;
    try {
        opened = DesencriptarTexto(armour, keyText);
    } catch (const EReadError& e) {
        FuzzCheck(sealedBytes < kHeaderBytes, "Stream read error only without a whole header");
        FuzzCheck(std::strcmp(e.what(), "Stream read error") == 0, "the read error's text");
        return 0;
    } catch (const EError& e) {
        FuzzCheck(sealedBytes >= kHeaderBytes && StoredLength(sealed) > blockBytes,
                  "the damaged-message error only for a length the blocks cannot hold");
        FuzzCheck(std::strcmp(e.what(), "El mensaje encriptado está incompleto o dañado") == 0,
                  "the damaged-message error's text");
        return 0;
    }
    // Any other exception escapes and libFuzzer reports it as a crash.

    FuzzCheck(sealedBytes >= kHeaderBytes, "a message without a header is refused");
    const std::int32_t stored = StoredLength(sealed);
    FuzzCheck(static_cast<std::int64_t>(opened.size()) <= blockBytes,
              "never more than the decrypted bytes");
    FuzzCheck(opened.size() == static_cast<std::size_t>(std::max<std::int32_t>(stored, 0)),
              "exactly the stored length");

    // Sealed again, the opened text gives back the header and every whole block it covers; a
    // short last piece counts as zero-filled, as opening read it.
    if (stored > 0) {
        const std::string resealed = SealedBytesOf(EncriptarTexto(opened, keyText));
        std::string padded = sealed;
        padded.resize(static_cast<std::size_t>(kHeaderBytes + blockBytes), '\0');
        const std::size_t kept =
            kSealedHeaderBytes + opened.size() / kSealedBlockBytes * kSealedBlockBytes;
        FuzzCheck(resealed.compare(0, kept, padded, 0, kept) == 0,
                  "the opened text seals back to the same blocks");
    }
    return 0;
}
