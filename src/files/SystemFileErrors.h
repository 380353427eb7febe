// SPDX-License-Identifier: GPL-3.0-or-later
// Errors about files given by the system's number for them (errno), worded as
// platform/FileErrors.h words them for every front end.
#pragma once

#include "platform/Errors.h"
#include "platform/FileErrors.h"

#include <string>

namespace selvanor {

// How errors name the standard streams.
inline constexpr const char* kStandardInputName = "entrada estándar";
inline constexpr const char* kStandardOutputName = "salida estándar";

// A file as errors name it: its full path in quotes, control characters escaped (QuotedPath).
std::string QuotedFullPath(const std::string& path);

// The system's reason for error, without trailing spaces, line breaks or periods.
std::string SystemReason(int error);

// Raises EError: what, the file's full path in quotes, then the system's reason for error.
[[noreturn]] void ThrowFileError(const char* what, const std::string& path, int error);

// A write that failed, named as selvanor-cli names it; the window says "Stream write error" alone.
class EStreamWriteError : public EError
{
public:
    using EError::EError;
};

// Raises EStreamWriteError: "Stream write error." then the file's name and the system's reason, as
// "Stream write error. "/tmp/x": No space left on device".
[[noreturn]] void ThrowWriteError(const std::string& name, int error);

} // namespace selvanor
