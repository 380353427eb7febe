// SPDX-License-Identifier: GPL-3.0-or-later
// How the program words an error about a file, whichever front end meets it: what failed, the
// file, then the system's reason, as
//   Cannot open file "/home/ana/m.txt". No such file or directory
#pragma once

#include <string>

namespace selvanor {

// The system's reason for a failure, without trailing spaces, line breaks or periods.
std::string TrimmedReason(std::string reason);

// A file as errors name it: its full path in quotes, its control characters and any byte that
// is not UTF-8 written as \xNN (as platform/text/ShownText.h escapes them).
std::string QuotedPath(const std::string& fullPath);

// Raises EError: what, then name (QuotedPath's, or a stream's name), then reason.
[[noreturn]] void ThrowNamedFileError(const char* what, const std::string& name,
                                      const std::string& reason);

} // namespace selvanor
