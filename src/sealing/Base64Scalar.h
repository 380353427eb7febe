// SPDX-License-Identifier: GPL-3.0-or-later
// The portable base64 path: table-driven, for every processor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace selvanor::base64 {

// Writes lines full lines: each 48 bytes as 64 characters and CR LF. Returns the end of the text.
char* EncodeLinesScalar(const std::uint8_t* in, std::size_t lines, char* out);

// Writes the last line for the 0 to 47 bytes after the full lines: their characters with "="
// padding, then CR LF; nothing at all for 0 bytes. Returns the end of the text.
char* EncodeLastLine(const std::uint8_t* in, std::size_t bytes, char* out);

std::optional<std::size_t> DecodeScalar(std::string_view text, std::uint8_t* out);

// Base64TextEnd: the decoding table's verdict, 64 bytes at a time in the compiler's portable
// vectors where it has them (SSE2 here).
std::size_t TextEndScalar(std::string_view text);

} // namespace selvanor::base64
