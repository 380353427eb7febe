// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a sealed message under a key text, on any input. The first byte tells how the rest is
// read: its low six bits are the key text's length (0 to 63, so that keys longer than 32 bytes
// come up), and its high bit says whether the text after the key is armour as it stands or the
// sealed bytes themselves, armoured here so that headers and blocks get explored.
//
// Opening either returns exactly the stored length, never more than the blocks hold, or raises
// one of its documented errors for the case it names: a read error without a whole header, the
// damaged-message error for a negative length or blocks that are not exactly those the length
// needs, and the
// key mismatch where the bytes after the text in its last block, deciphered by the reference
// routines, are not zero.
// scripts/fuzz runs this with a malloc limit, so that no header can make it allocate for bytes
// that are not there.
#include "FuzzCheck.h"
#include "cipher/AES.h"
#include "platform/Errors.h"
#include "reference/Base64Stream.h"
#include "reference/MemoryStream.h"
#include "sealing/Base64.h"
#include "sealing/OpeningErrors.h"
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

// The bytes after the text in its last block, deciphered block by block by the reference
// routines, are all zero: what sealing writes there.
bool ZeroAfterTheText(const std::string& sealed, std::string_view keyText, std::size_t length)
{
    if (length % kSealedBlockBytes == 0)
        return true;
    TAESKey key{};
    std::memcpy(key.data(), keyText.data(), std::min(keyText.size(), key.size()));
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, key);
    TAESBlock block;
    const std::size_t start = kSealedHeaderBytes + length / kSealedBlockBytes * kSealedBlockBytes;
    std::memcpy(block.data(), sealed.data() + start, block.size());
    DecryptAESBlock(block, schedule);
    return std::all_of(block.begin() + static_cast<std::ptrdiff_t>(length % kSealedBlockBytes),
                       block.end(), [](std::uint8_t b) { return b == 0; });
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
    const std::int64_t blockBytes = sealedBytes - kHeaderBytes;
    const std::int64_t stored = sealedBytes >= kHeaderBytes ? StoredLength(sealed) : -1;
    const bool whole =
        stored >= 0 && blockBytes == (stored + kBlockBytes - 1) / kBlockBytes * kBlockBytes;

    std::string opened;
    try {
        opened = DesencriptarTexto(armour, keyText);
    } catch (const EReadError& e) {
        FuzzCheck(sealedBytes < kHeaderBytes, "Stream read error only without a whole header");
        FuzzCheck(std::strcmp(e.what(), "Stream read error") == 0, "the read error's text");
        return 0;
    } catch (const EDamagedMessage& e) {
        FuzzCheck(sealedBytes >= kHeaderBytes && !whole,
                  "the damaged-message error only for blocks other than the length needs");
        FuzzCheck(e.Fault() == TSealingFault::Damaged, "the damaged-message error's fault");
        return 0;
    } catch (const EKeyMismatch&) {
        FuzzCheck(whole && !ZeroAfterTheText(sealed, keyText,
                                             static_cast<std::size_t>(StoredLength(sealed))),
                  "the key mismatch only where the bytes after the text are not zero");
        return 0;
    }
    // Any other exception escapes and libFuzzer reports it as a crash.

    FuzzCheck(whole, "only a header and exactly the blocks its length needs open");
    FuzzCheck(opened.size() == static_cast<std::size_t>(stored), "exactly the stored length");
    FuzzCheck(ZeroAfterTheText(sealed, keyText, opened.size()),
              "zero after the text wherever a message opens");

    // Sealed again, the opened text gives back the whole message: the zeros after the text are
    // what sealing writes there, and there is no block it would not write.
    FuzzCheck(SealedBytesOf(EncriptarTexto(opened, keyText)) == sealed,
              "the opened text seals back to the same message");
    return 0;
}
