#include "sealing/TextSealing.h"

#include "cipher/AES.h"
#include "cipher/AESBulk.h"
#include "platform/Errors.h"
#include "platform/SecureWipe.h"
#include "sealing/Base64.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace selvanor {

namespace {

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kBlockBytes = 16;
constexpr std::size_t kLineBytes = 48; // the sealed bytes one full line of armour carries
// The sealed message passes through a buffer of this many bytes on its way from the cipher to
// the armour: a multiple of a line and of a block, small enough to stay in the processor's cache.
constexpr std::size_t kChunkBytes = 1024 * kLineBytes;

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

void PutHeader(std::uint8_t* header, std::uint32_t length)
{
    for (std::size_t i = 0; i < kHeaderBytes; ++i)
        header[i] = static_cast<std::uint8_t>(length >> (8 * i));
}

std::int32_t GetHeader(const std::uint8_t* header)
{
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < kHeaderBytes; ++i)
        length |= static_cast<std::uint32_t>(header[i]) << (8 * i);
    return static_cast<std::int32_t>(length);
}

} // namespace

// The sealed message is never whole in memory: a chunk at a time, the blocks are enciphered
// straight from the caller's text into a small buffer and armoured from there into the result.
// The bytes are those of writing the header and calling EncryptAESStream from a string stream
// over the text, then Base64Encode.
std::string EncriptarTexto(std::string_view text, std::string_view keytext)
{
    if (static_cast<std::int64_t>(text.size()) > kMaxSealedTextBytes)
        throw EError("El mensaje es demasiado grande para encriptarse");

    TAESExpandedKey schedule;
    TWipeOnExit wipeSchedule(schedule);
    ExpandKeyText(schedule, keytext);

    const std::size_t sealedBytes = kHeaderBytes + AESBlockBytes(text.size());
    std::string armoured(Base64ArmouredSize(sealedBytes), '\0');
    char* out = armoured.data();

    const std::unique_ptr<std::uint8_t[]> chunk(new std::uint8_t[kChunkBytes]);
    PutHeader(chunk.get(), static_cast<std::uint32_t>(text.size()));
    std::size_t filled = kHeaderBytes;
    const auto* next = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t left = text.size();
    for (;;) {
        const std::size_t taken =
            std::min(left, (kChunkBytes - filled) / kBlockBytes * kBlockBytes);
        EncryptAESBytes(next, taken, chunk.get() + filled, schedule);
        filled += AESBlockBytes(taken);
        next += taken;
        left -= taken;
        const std::size_t lines = filled / kLineBytes;
        out = Base64EncodeLines(chunk.get(), lines, out);
        const std::size_t rest = filled - lines * kLineBytes;
        if (left == 0) {
            Base64EncodeLastLine(chunk.get() + lines * kLineBytes, rest, out);
            return armoured;
        }
        // Less than a line waits for the next blocks at the start of the buffer.
        std::memmove(chunk.get(), chunk.get() + lines * kLineBytes, rest);
        filled = rest;
    }
}

// The sealed message is decoded straight into the buffer of the result, and the blocks are
// deciphered in place, each written 4 bytes before where it was read, over the header.
std::string DesencriptarTexto(std::string_view armoured, std::string_view keytext)
{
    // Room for the decoded message, and for the zero-filled last block written in place.
    std::string opened(Base64DecodedBound(armoured.size()) + kBlockBytes, '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(opened.data());
    const std::optional<std::size_t> decoded = Base64DecodeTo(armoured, bytes);

    TAESExpandedKey schedule;
    TWipeOnExit wipeSchedule(schedule);
    ExpandKeyText(schedule, keytext);

    if (!decoded || *decoded < kHeaderBytes)
        throw EReadError();
    const std::int32_t storedLength = GetHeader(bytes);

    // A header that claims more than the blocks hold comes only from damaged or cut armour;
    // refuse it rather than make up the missing bytes.
    const std::size_t blockBytes = *decoded - kHeaderBytes;
    if (storedLength > static_cast<std::int64_t>(AESBlockBytes(blockBytes)))
        throw EError("El mensaje encriptado está incompleto o dañado");

    DecryptAESBytes(bytes + kHeaderBytes, blockBytes, bytes, schedule);
    // The zero fill of the last block and any blocks past the length are opened text too.
    const auto kept = static_cast<std::size_t>(std::max<std::int32_t>(storedLength, 0));
    SecureWipe(bytes + kept, opened.size() - kept);
    opened.resize(kept);
    return opened;
}

} // namespace selvanor
