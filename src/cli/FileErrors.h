// SPDX-License-Identifier: GPL-3.0-or-later
// The errors selvanor-cli reports for files: which file, and the system's reason (errno), worded
// as platform/FileErrors.h words them for every front end.
#pragma once

#include "platform/FileErrors.h"

#include <string>

namespace selvanor::cli {

// How errors name the standard streams.
inline constexpr const char* kStandardInputName = "entrada estándar";
inline constexpr const char* kStandardOutputName = "salida estándar";

// name as it reads inside a sentence: a standard stream with its article ("la entrada
// estándar"), a file's quoted path as it is.
std::string WithArticle(const std::string& name);

// A file as errors name it: its full path in quotes, control characters escaped (QuotedPath).
std::string QuotedFullPath(const std::string& path);

// The system's reason for error, without trailing spaces, line breaks or periods.
std::string SystemReason(int error);

// Raises EError: what, the file's full path in quotes, then the system's reason for error.
[[noreturn]] void ThrowFileError(const char* what, const std::string& path, int error);

// Raises EError: "Stream write error." then the file's name and the system's reason, as
// "Stream write error. "/tmp/x": No space left on device".
[[noreturn]] void ThrowWriteError(const std::string& name, int error);

} // namespace selvanor::cli
