#include "cli/FileErrors.h"

#include "platform/Errors.h"

#include <cstring>
#include <filesystem>

namespace selvanor::cli {

namespace {

// The system's reason for a failure, without trailing spaces, line breaks or periods.
std::string SystemReason(int error)
{
    std::string reason = std::strerror(error);
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '.' ||
                               reason.back() == '\r' || reason.back() == '\n'))
        reason.pop_back();
    return reason;
}

std::string FullPath(const std::string& path)
{
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.string();
}

} // namespace

void ThrowFileError(const char* what, const std::string& path, int error)
{
    throw EError(std::string(what) + " \"" + FullPath(path) + "\". " + SystemReason(error));
}

} // namespace selvanor::cli
