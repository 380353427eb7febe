// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileErrors.h"

#include "platform/Errors.h"

#include <cstring>
#include <filesystem>

namespace selvanor::cli {

std::string SystemReason(int error)
{
    std::string reason = std::strerror(error);
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '.' ||
                               reason.back() == '\r' || reason.back() == '\n'))
        reason.pop_back();
    return reason;
}

std::string QuotedFullPath(const std::string& path)
{
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(path, ignored);
    return "\"" + (absolute.empty() ? path : absolute.string()) + "\"";
}

void ThrowFileError(const char* what, const std::string& path, int error)
{
    ThrowNamedFileError(what, QuotedFullPath(path), SystemReason(error));
}

void ThrowNamedFileError(const char* what, const std::string& name, const std::string& reason)
{
    throw EError(std::string(what) + " " + name + ". " + reason);
}

void ThrowWriteError(const std::string& name, int error)
{
    // The window's words first, then what a user at a terminal needs to act on them.
    throw EError(ErrorBoxText(EWriteError().what()) + " " + name + ": " + SystemReason(error));
}

} // namespace selvanor::cli
