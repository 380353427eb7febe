// SPDX-License-Identifier: GPL-3.0-or-later
// A text area's line breaks: LF, and the line and paragraph separators (U+2028, U+2029) a text
// document holds. In the area's 8-bit form each is CR LF; a CR already before one is not doubled.
#pragma once

namespace selvanor {

constexpr bool IsAreaLineBreak(char32_t c)
{
    return c == U'\n' || c == 0x2028 || c == 0x2029;
}

// Writes a line break that follows previous in the 8-bit form at out; returns its end.
inline char* PutAreaLineBreak(char32_t previous, char* out)
{
    if (previous != U'\r')
        *out++ = '\r';
    *out++ = '\n';
    return out;
}

} // namespace selvanor
