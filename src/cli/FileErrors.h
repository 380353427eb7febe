// The errors selvanor-cli reports for files, with the file's full path and the system's reason.
#pragma once

#include <string>

namespace selvanor::cli {

// Raises EError: what, the full path in quotes, then the system's reason for error.
[[noreturn]] void ThrowFileError(const char* what, const std::string& path, int error);

} // namespace selvanor::cli
