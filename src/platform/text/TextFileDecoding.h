// SPDX-License-Identifier: GPL-3.0-or-later
// A text file's bytes as the Windows-1252 text every command works on, whichever way today's
// editors wrote it: Notepad and the rest save UTF-8 (with or without a byte-order mark) or UTF-16
// with a byte-order mark, while older files and every sealed message are single bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace selvanor {

enum class TTextFileEncoding
{
    Win1252,
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
};

struct TTextFileForm
{
    TTextFileEncoding encoding;
    // The byte-order mark's length, 0 for none: it is not part of the text.
    std::size_t markSize;
};

// UTF-16 when the file starts with a UTF-16 byte-order mark; UTF-8 when it starts with the
// UTF-8 one, or when what comes before its first NUL byte is valid UTF-8 holding some byte of
// 0x80 and up; Windows-1252 otherwise, so that an ASCII file (every sealed message) and a file
// that is not valid UTF-8 (an old ANSI file) read byte for byte.
TTextFileForm TextFileForm(std::string_view fileBytes);

// The file's text in Windows-1252 without its byte-order mark, up to its first NUL character
// (as a control shows a zero-terminated string). Returns a view of fileBytes itself when they
// are the text, of storage otherwise. Raises EError naming the first character the code page
// cannot hold, or where a UTF-8 or UTF-16 text is malformed, counted in characters from 1.
std::string_view TextFileToWin1252(std::string_view fileBytes, std::string& storage);

} // namespace selvanor
