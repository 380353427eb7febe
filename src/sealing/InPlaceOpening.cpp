// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/InPlaceOpening.h"

#include "cipher/AESBulk.h"
#include "platform/Errors.h"
#include "platform/system/SecureWipe.h"
#include "sealing/Base64.h"
#include "sealing/KeyText.h"
#include "sealing/SealedFormat.h"

#include <algorithm>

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

    // A header that claims more than the blocks hold comes only from damaged or cut armour;
    // refuse it rather than make up the missing bytes.
    const std::size_t blockBytes = *decoded - kSealedHeaderBytes;
    if (storedLength > static_cast<std::int64_t>(AESBlockBytes(blockBytes)))
        throw EError("El mensaje encriptado está incompleto o dañado");

    DecryptAESBytes(buffer + kSealedHeaderBytes, blockBytes, buffer, *schedule);
    // The zero fill of the last block and any blocks past the length are opened text too.
    const auto kept = static_cast<std::size_t>(std::max<std::int32_t>(storedLength, 0));
    SecureWipe(buffer + kept, OpenInPlaceBufferBytes(armoured.size()) - kept);
    return kept;
}

} // namespace selvanor
