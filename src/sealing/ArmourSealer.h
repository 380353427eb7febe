// SPDX-License-Identifier: GPL-3.0-or-later
// Sealing a text into its armoured text piece by piece, so that a caller can write each piece
// where it belongs (the result string, a file) without the sealed message ever being whole in
// memory: the blocks are enciphered straight from the text into a small buffer and armoured from
// there. The pieces joined are exactly EncriptarTexto's result.
#pragma once

#include "cipher/AES.h"
#include "platform/system/SecureWipe.h"
#include "sealing/SealedFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace selvanor {

class TArmourSealer
{
public:
    // The most characters one piece has: that many full lines with their CR LF.
    static constexpr std::size_t kPieceLines = 1024;
    static constexpr std::size_t kMaxPieceChars = kPieceLines * kArmourLineWithBreak;

    // Keeps a view of text, which must outlive the sealer. Raises EMessageTooLarge when the text
    // is too long for the sealed message's 32-bit length.
    TArmourSealer(std::string_view text, std::string_view keytext);
    TArmourSealer(const TArmourSealer&) = delete;
    TArmourSealer& operator=(const TArmourSealer&) = delete;

    // The length of the whole armoured text.
    std::size_t ArmouredSize() const { return m_armouredSize; }

    // Writes the next piece at out, which has room for kMaxPieceChars characters or for all
    // that is still to come, and returns its length; 0 once everything has been written.
    std::size_t WriteNextPiece(char* out);

private:
    TSecret<TAESExpandedKey> m_schedule;
    std::string_view m_left; // the text still to encipher
    std::unique_ptr<std::uint8_t[]> m_chunk;
    std::size_t m_filled; // sealed bytes waiting in m_chunk
    std::size_t m_armouredSize;
    bool m_done = false;
};

} // namespace selvanor
