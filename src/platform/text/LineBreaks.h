// SPDX-License-Identifier: GPL-3.0-or-later
// Line breaks of 8-bit text files.
#pragma once

#include <string>
#include <string_view>

namespace selvanor {

// Every CR LF pair stays; every other CR and every other LF becomes a CR LF pair (so LF CR
// gives two line breaks).
std::string NormalizeLineBreaks(std::string_view text);

} // namespace selvanor
