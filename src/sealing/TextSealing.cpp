// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/TextSealing.h"

#include "sealing/ArmourSealer.h"
#include "sealing/InPlaceOpening.h"

namespace selvanor {

// The armour is written piece by piece straight into the result. The bytes are those of
// writing the header and calling EncryptAESStream from a string stream over the text, then
// Base64Encode.
std::string EncriptarTexto(std::string_view text, std::string_view keytext)
{
    TArmourSealer sealer(text, keytext);
    std::string armoured(sealer.ArmouredSize(), '\0');
    char* out = armoured.data();
    while (const std::size_t written = sealer.WriteNextPiece(out))
        out += written;
    return armoured;
}

// Opened in the result's own buffer, which is then cut to the text.
std::string DesencriptarTexto(std::string_view armoured, std::string_view keytext)
{
    std::string opened(OpenInPlaceBufferBytes(armoured.size()), '\0');
    opened.resize(OpenInPlace(armoured, keytext, reinterpret_cast<std::uint8_t*>(opened.data())));
    return opened;
}

} // namespace selvanor
