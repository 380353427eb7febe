// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SystemFileErrors.h"

#include "files/FileNames.h"
#include "platform/Errors.h"

#include <cstring>
#include <filesystem>

namespace selvanor {

std::string SystemReason(int error)
{
    return TrimmedReason(std::strerror(error));
}

std::string QuotedFullPath(const std::string& path)
{
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(PathOfUtf8(path), ignored);
    return QuotedPath(absolute.empty() ? path : Utf8OfPath(absolute));
}

void ThrowFileError(const char* what, const std::string& path, int error)
{
    ThrowNamedFileError(what, QuotedFullPath(path), SystemReason(error));
}

void ThrowWriteError(const std::string& name, int error)
{
    // The window's words first, then what a user at a terminal needs to act on them.
    throw EStreamWriteError(ErrorBoxText(EWriteError().what()) + " " + name + ": " +
                            SystemReason(error));
}

} // namespace selvanor
