// SPDX-License-Identifier: GPL-3.0-or-later
// A text the user gave (a date text, a file name) as a message shows it: between « and », with
// its control characters written as \xNN, so that it can neither hide in the message, nor act
// on a terminal that prints it, nor turn the text after it around.
#pragma once

#include <string>
#include <string_view>

namespace selvanor {

// utf8 with C0 controls, DEL, the C1 controls, the bidirectional marks, embeddings, overrides
// and isolates (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) and the line and
// paragraph separators (U+2028, U+2029) escaped, byte by byte; a byte that is not UTF-8 is
// escaped as well.
std::string EscapedForMessage(std::string_view utf8);

// «utf8», escaped.
std::string QuotedForMessage(std::string_view utf8);

} // namespace selvanor
