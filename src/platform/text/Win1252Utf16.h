// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 bytes and UTF-16 text, the form in which user-interface toolkits hold text: the
// window converts every text it reads or shows through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace selvanor {

// What happens to line breaks on the way.
enum class TLineBreaks
{
    // None changes (single-line fields, the clipboard).
    Keep,
    // A text area's (platform/text/AreaLineBreak.h): to bytes, every line break becomes CR LF;
    // to text, CR LF becomes LF.
    CrLf,
};

// UTF-16 units to Windows-1252 bytes. Raises EError naming the first character the code page
// cannot hold, at its position counted in characters from 1 (a surrogate pair is one).
std::string Utf16ToWin1252(std::u16string_view units, TLineBreaks lineBreaks);

// Windows-1252 bytes to UTF-16 units, up to the first NUL byte (as a control shows a
// zero-terminated string), written at out, which has room for bytes.size() units. Returns the
// number of units written.
std::size_t Win1252ToUtf16(std::string_view bytes, TLineBreaks lineBreaks, char16_t* out);

} // namespace selvanor
