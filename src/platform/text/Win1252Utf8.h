// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 bytes and a text area's text in UTF-8, the form in which a browser's text area
// holds it (line breaks by platform/text/AreaLineBreak.h, CR LF read as one): the page converts
// every text it seals, opens, loads or saves through here, long ones a chunk at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace selvanor {

// The conversions below go over a long text a chunk of this many bytes at a time, each chunk in
// a call of its own to a function kept out of line. A browser starts the module on quickly
// compiled code and swaps in the optimised code of a busy function only for its next call (a
// running call keeps the code it started with), so one loop over a whole 10 MB message would run
// the slow code to its end the first time; over chunks, the optimised code takes over within
// the first conversion.
inline constexpr std::size_t kConversionChunkBytes = 64 * 1024;

// The area's text to Windows-1252 bytes, every line break becoming CR LF. Raises EError naming
// the first character the code page cannot hold, counted in characters from 1.
std::string AreaTextToWin1252(std::string_view utf8);

// Windows-1252 bytes to the area's text: up to the first NUL byte, CR LF becoming LF.
std::string Win1252ToAreaText(std::string_view bytes);

// The same two ways for bytes that are UTF-8: the area's text kept as it is but for its line
// breaks becoming CR LF; and bytes up to the first NUL, CR LF becoming LF.
std::string AreaTextToUtf8(std::string_view utf8);
std::string Utf8ToAreaText(std::string_view bytes);

} // namespace selvanor
