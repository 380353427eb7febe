// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252, the 8-bit code page every copy of the program keeps its texts in.
// Bytes 0x00..0x7F and 0xA0..0xFF are Latin-1; 0x80..0x9F hold 27 typographic characters,
// and the five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the C1 control code points of the same value, so that every byte survives a round trip.
#pragma once

#include "platform/system/SecretBytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace selvanor {

char32_t Win1252ToUnicode(std::uint8_t byte);

// False when the code point has no byte in the code page.
bool UnicodeToWin1252(char32_t codePoint, std::uint8_t& byte);

// The user-facing error for the first character that the code page cannot hold;
// position counts characters from 1.
std::string UnmappableCharacterMessage(char32_t codePoint, std::size_t position);

std::string Win1252ToUtf8(std::string_view bytes);

// Converts UTF-8 text (as typed on a terminal) to Windows-1252 bytes. Raises EError naming
// the first character the code page cannot hold, or the first byte that is not UTF-8.
std::string Utf8ToWin1252(std::string_view utf8);

// The same conversion for a secret: out receives the bytes (whatever it held is wiped first)
// and never moves while it fills, so no copy is left behind. False when a character does not
// convert; out is then wiped and empty, and nothing says which character it was.
bool TryUtf8ToWin1252(std::string_view utf8, TSecretBytes& out);

// Decodes the UTF-8 sequence at text[i] and moves i past it; false for a malformed one.
bool DecodeUtf8(std::string_view text, std::size_t& i, char32_t& codePoint);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace selvanor
