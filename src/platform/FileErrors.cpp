// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileErrors.h"

#include "platform/Errors.h"
#include "platform/text/ShownText.h"

namespace selvanor {

std::string TrimmedReason(std::string reason)
{
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '.' ||
                               reason.back() == '\r' || reason.back() == '\n'))
        reason.pop_back();
    return reason;
}

std::string QuotedPath(const std::string& fullPath)
{
    // Escaped, so that a name cannot act on the terminal that shows the error (a name holding
    // ESC [2J would clear it) nor break the message into lines.
    return "\"" + EscapedForMessage(fullPath) + "\"";
}

void ThrowNamedFileError(const char* what, const std::string& name, const std::string& reason)
{
    throw EError(std::string(what) + " " + name + ". " + reason);
}

} // namespace selvanor
