// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/ArmourSealer.h"

#include "cipher/AESBulk.h"
#include "platform/system/SecureWipe.h"
#include "sealing/Base64.h"
#include "sealing/KeyText.h"
#include "sealing/OpeningErrors.h"
#include "sealing/SealedFormat.h"

#include <algorithm>
#include <cstring>

namespace selvanor {

namespace {

// A multiple of a line and of a block, small enough to stay in the processor's cache.
constexpr std::size_t kChunkBytes = TArmourSealer::kPieceLines * kArmourLineBytes;
static_assert(kChunkBytes % kSealedBlockBytes == 0);

} // namespace

TArmourSealer::TArmourSealer(std::string_view text, std::string_view keytext)
    : m_left(text), m_chunk(new std::uint8_t[kChunkBytes]), m_filled(kSealedHeaderBytes)
{
    if (static_cast<std::int64_t>(text.size()) > kMaxSealedTextBytes)
        throw EMessageTooLarge();
    m_armouredSize = selvanor::ArmouredSize(SealedBytes(text.size()));
    ExpandKeyText(*m_schedule, keytext);
    PutSealedLength(static_cast<std::uint32_t>(text.size()), m_chunk.get());
}

std::size_t TArmourSealer::WriteNextPiece(char* out)
{
    if (m_done)
        return 0;
    const std::size_t taken =
        std::min(m_left.size(), (kChunkBytes - m_filled) / kSealedBlockBytes * kSealedBlockBytes);
    EncryptAESBytes(m_left.data(), taken, m_chunk.get() + m_filled, *m_schedule);
    m_filled += AESBlockBytes(taken);
    m_left.remove_prefix(taken);

    const std::size_t lines = m_filled / kArmourLineBytes;
    char* end = Base64EncodeLines(m_chunk.get(), lines, out);
    const std::size_t rest = m_filled - lines * kArmourLineBytes;
    if (m_left.empty()) {
        end = Base64EncodeLastLine(m_chunk.get() + lines * kArmourLineBytes, rest, end);
        m_done = true;
    } else {
        // Less than a line waits for the next blocks at the start of the buffer.
        std::memmove(m_chunk.get(), m_chunk.get() + lines * kArmourLineBytes, rest);
        m_filled = rest;
    }
    return static_cast<std::size_t>(end - out);
}

} // namespace selvanor
