// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileErrors.h"

#include "platform/text/ShownText.h"

#include <cstring>

namespace selvanor {

namespace {

std::string FileErrorText(TFileOperation operation, const std::string& name,
                          const std::string& reason)
{
    switch (operation) {
    case TFileOperation::Open:
        return "Cannot open file " + name + ". " + reason;
    case TFileOperation::Create:
        return "Cannot create file " + name + ". " + reason;
    case TFileOperation::Read:
        return "No se puede leer " + WithArticle(name) + ". " + reason;
    case TFileOperation::Write:
        // The window's words first, then what a user at a terminal needs to act on them.
        return ErrorBoxText(EWriteError().what()) + " " + name + ": " + reason;
    }
    return name + ": " + reason;
}

} // namespace

std::string TrimmedReason(std::string reason)
{
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '.' ||
                               reason.back() == '\r' || reason.back() == '\n'))
        reason.pop_back();
    return reason;
}

std::string SystemReason(int error)
{
    return TrimmedReason(std::strerror(error));
}

std::string QuotedPath(const std::string& fullPath)
{
    // Escaped, so that a name cannot act on the terminal that shows the error (a name holding
    // ESC [2J would clear it) nor break the message into lines.
    return "\"" + EscapedForMessage(fullPath) + "\"";
}

std::string WithArticle(const std::string& name)
{
    if (name == kStandardInputName || name == kStandardOutputName)
        return "la " + name;
    return name;
}

EFileError::EFileError(TFileOperation operation, const std::string& name, const std::string& reason)
    : EError(FileErrorText(operation, name, reason)), m_operation(operation)
{
}

EFileError::EFileError(TFileOperation operation, const std::string& name, int error)
    : EFileError(operation, name, SystemReason(error))
{
}

} // namespace selvanor
