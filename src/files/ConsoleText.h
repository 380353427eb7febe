// SPDX-License-Identifier: GPL-3.0-or-later
// Text for the user on a standard stream. A Windows console shows UTF-16 whatever its code page,
// so text bound for one goes through WriteConsoleW: UTF-8 as it is, other bytes read in the
// system's ANSI code page. Pipes, files and every stream on POSIX systems get the bytes unchanged.
#pragma once

#include <cstdio>
#include <string_view>

namespace selvanor {

// Whether stream is a console that takes text as UTF-16; never on POSIX systems.
bool IsWideConsole(std::FILE* stream);

// Writes text to stream; false, with errno set, when it could not all be written.
bool WriteText(std::FILE* stream, std::string_view text);

#ifdef _WIN32
// The system's ANSI code page, the one Notepad saves "ANSI" files in and the window's text is
// written in; not the process's, which selvanor-cli's manifest makes UTF-8.
unsigned SystemAnsiCodePage();
#endif

} // namespace selvanor
