// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileErrors.h"

#include "platform/Errors.h"
#include "platform/FileErrors.h"

#include <cstring>
#include <filesystem>

namespace selvanor::cli {

std::string SystemReason(int error)
{
    return TrimmedReason(std::strerror(error));
}

std::string WithArticle(const std::string& name)
{
    if (name == kStandardInputName || name == kStandardOutputName)
        return "la " + name;
    return name;
}

std::string QuotedFullPath(const std::string& path)
{
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(path, ignored);
    return QuotedPath(absolute.empty() ? path : absolute.string());
}

void ThrowFileError(const char* what, const std::string& path, int error)
{
    ThrowNamedFileError(what, QuotedFullPath(path), SystemReason(error));
}

void ThrowWriteError(const std::string& name, int error)
{
    // The window's words first, then what a user at a terminal needs to act on them.
    throw EError(ErrorBoxText(EWriteError().what()) + " " + name + ": " + SystemReason(error));
}

} // namespace selvanor::cli
