#include "sealing/ArmourSealer.h"

#include "cipher/AESBulk.h"
#include "platform/Errors.h"
#include "platform/SecureWipe.h"
#include "sealing/Base64.h"
#include "sealing/KeyText.h"
#include "sealing/TextSealing.h"

#include <algorithm>
#include <cstring>

namespace selvanor {

namespace {

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kBlockBytes = 16;
constexpr std::size_t kLineBytes = 48; // the sealed bytes one full line of armour carries
// A multiple of a line and of a block, small enough to stay in the processor's cache.
constexpr std::size_t kChunkBytes = 1024 * kLineBytes;

} // namespace

TArmourSealer::TArmourSealer(std::string_view text, std::string_view keytext)
    : m_left(text), m_chunk(new std::uint8_t[kChunkBytes]), m_filled(kHeaderBytes)
{
    if (static_cast<std::int64_t>(text.size()) > kMaxSealedTextBytes)
        throw EError("El mensaje es demasiado grande para encriptarse");
    m_armouredSize = Base64ArmouredSize(kHeaderBytes + AESBlockBytes(text.size()));
    ExpandKeyText(m_schedule, keytext);
    // The length in clear, least significant byte first.
    const auto length = static_cast<std::uint32_t>(text.size());
    for (std::size_t i = 0; i < kHeaderBytes; ++i)
        m_chunk[i] = static_cast<std::uint8_t>(length >> (8 * i));
}

TArmourSealer::~TArmourSealer()
{
    SecureWipeObject(m_schedule);
}

std::size_t TArmourSealer::WriteNextPiece(char* out)
{
    if (m_done)
        return 0;
    const std::size_t taken =
        std::min(m_left.size(), (kChunkBytes - m_filled) / kBlockBytes * kBlockBytes);
    EncryptAESBytes(m_left.data(), taken, m_chunk.get() + m_filled, m_schedule);
    m_filled += AESBlockBytes(taken);
    m_left.remove_prefix(taken);

    const std::size_t lines = m_filled / kLineBytes;
    char* end = Base64EncodeLines(m_chunk.get(), lines, out);
    const std::size_t rest = m_filled - lines * kLineBytes;
    if (m_left.empty()) {
        end = Base64EncodeLastLine(m_chunk.get() + lines * kLineBytes, rest, end);
        m_done = true;
    } else {
        // Less than a line waits for the next blocks at the start of the buffer.
        std::memmove(m_chunk.get(), m_chunk.get() + lines * kLineBytes, rest);
        m_filled = rest;
    }
    return static_cast<std::size_t>(end - out);
}

} // namespace selvanor
