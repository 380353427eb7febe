// SPDX-License-Identifier: GPL-3.0-or-later
// selvanor-cli: seals and opens messages from the command line, byte for byte as the window does.
#pragma once

namespace selvanor::cli {

// The whole program for main(): keeps secrets out of core files, parses the command line, runs
// the command and reports on standard output and standard error. Returns the exit status: 0,
// 1 for an error, 2 for a usage error.
int RunProgram(int argc, char** argv);

#ifdef _WIN32
// The same from wmain(): the arguments as Windows holds them, turned into UTF-8, so that no
// character outside the ANSI code page is lost.
int RunProgram(int argc, wchar_t** argv);
#endif

} // namespace selvanor::cli
