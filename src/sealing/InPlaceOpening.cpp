// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/InPlaceOpening.h"

#include "cipher/AESBulk.h"
#include "platform/Errors.h"
#include "platform/system/ConstantTime.h"
#include "platform/system/SecureWipe.h"
#include "sealing/Base64.h"
#include "sealing/KeyText.h"
#include "sealing/OpeningErrors.h"
#include "sealing/SealedFormat.h"

namespace selvanor {

std::size_t OpenInPlaceBufferBytes(std::size_t chars)
{
    // The decoded message, and room for a zero-filled last block written in place.
    return Base64DecodedBound(chars) + kSealedBlockBytes;
}

std::size_t OpenInPlace(std::string_view armoured, std::string_view keytext, std::uint8_t* buffer)
{
    const std::optional<std::size_t> decoded = Base64DecodeTo(armoured, buffer);

    TSecret<TAESExpandedKey> schedule;
    ExpandKeyText(*schedule, keytext);

    if (!decoded || *decoded < kSealedHeaderBytes)
        throw EReadError();
    const std::int32_t storedLength = GetSealedLength(buffer);

    // Sealing writes exactly the blocks that hold the length. Fewer is a message cut short,
    // which would open to made-up bytes; more is a header changed to a smaller length, which
    // would open to the text cut short without a word.
    if (storedLength < 0 || *decoded != SealedBytes(static_cast<std::size_t>(storedLength)))
        throw EDamagedMessage();

    const std::size_t blockBytes = *decoded - kSealedHeaderBytes;
    DecryptAESBytes(buffer + kSealedHeaderBytes, blockBytes, buffer, *schedule);
    const auto kept = static_cast<std::size_t>(storedLength);
    const std::size_t bufferBytes = OpenInPlaceBufferBytes(armoured.size());
    // Sealing zero-fills the last block; under another key those bytes come out at random.
    if (!ConstantTimeIsZero(buffer + kept, AESBlockBytes(kept) - kept)) {
        SecureWipe(buffer, bufferBytes);
        throw EKeyMismatch();
    }
    // The zero fill of the last block and whatever the buffer held past it.
    SecureWipe(buffer + kept, bufferBytes - kept);
    return kept;
}

} // namespace selvanor
