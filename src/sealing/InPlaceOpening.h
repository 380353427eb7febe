// SPDX-License-Identifier: GPL-3.0-or-later
// Opening armoured text inside one buffer of the caller's: the sealed message is decoded into
// it and its blocks are deciphered in place, each written 4 bytes before where it was read, over
// the header. DesencriptarTexto does this in its result string; selvanor-cli in a buffer of its
// own (TLargeBuffer), whatever the message's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace selvanor {

// The bytes of buffer OpenInPlace needs for an armoured text of chars characters.
std::size_t OpenInPlaceBufferBytes(std::size_t chars);

// Opens armoured under keytext into buffer and returns the text's length; the text stands at
// the buffer's start and everything the buffer held after it is wiped. Raises the errors of
// DesencriptarTexto.
std::size_t OpenInPlace(std::string_view armoured, std::string_view keytext, std::uint8_t* buffer);

} // namespace selvanor
