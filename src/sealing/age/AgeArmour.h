// SPDX-License-Identifier: GPL-3.0-or-later
// age's ASCII armour: the file as canonical padded base64 in lines of 64 characters (the last
// one 1 to 64) between a BEGIN and an END line. Each line may end in LF or CR LF, and white
// space may stand before the BEGIN line and after the END line; nothing else is forgiven, as
// age's own decoder forgives nothing else.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace selvanor::age {

// True when text, after any white space, starts with the BEGIN line: it is meant as age armour,
// and any fault in it is an armour fault rather than the old format's.
bool LooksLikeAgeArmour(std::string_view text);

// The file the armour carries. Raises EAgeError(ArmourMalformed).
std::string DecodeAgeArmour(std::string_view text);

// The armour of a file, every line (the END line too) ended by lineBreak: "\n" as age writes
// it, or "\r\n" for the text areas, whose line breaks are all CR LF.
std::string EncodeAgeArmour(std::string_view file, std::string_view lineBreak);

} // namespace selvanor::age
