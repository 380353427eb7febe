// SPDX-License-Identifier: GPL-3.0-or-later
// The message area of the window and of the page: how much it holds, counted as the text is
// saved (a byte a character, CR LF for each line break), and how a loaded file enters it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace selvanor {

inline constexpr std::size_t kAreaCapacityBytes = 64u << 20;

// What a text too large for the area raises, whether loaded, pasted or made by a command.
inline constexpr const char* kAreaCapacityExceeded = "Text exceeds memo capacity";

// A loaded file's bytes as the area takes them: read as platform/text/TextFileDecoding.h reads
// a text file (UTF-8 or UTF-16 as today's editors write it, byte for byte as Windows-1252
// otherwise) up to its first NUL, every lone CR or LF made CR LF. Raises EError naming a
// character the area cannot hold, and EError(kAreaCapacityExceeded) when the result is longer
// than kAreaCapacityBytes.
std::string LoadedFileText(std::string_view fileBytes);

} // namespace selvanor
