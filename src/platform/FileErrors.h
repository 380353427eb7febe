// SPDX-License-Identifier: GPL-3.0-or-later
// The one error about a file, whichever layer or front end meets it: what failed, the file, then
// the system's reason, as
//   Cannot open file "/home/ana/m.txt". No such file or directory
// The window words a failed write its own way (EWriteError's words alone).
#pragma once

#include "platform/Errors.h"

#include <string>

namespace selvanor {

// How errors name the standard streams.
inline constexpr const char* kStandardInputName = "entrada estándar";
inline constexpr const char* kStandardOutputName = "salida estándar";

// The system's reason for a failure, without trailing spaces, line breaks or periods.
std::string TrimmedReason(std::string reason);

// The system's reason for an errno value, trimmed.
std::string SystemReason(int error);

// A file as errors name it: its full path in quotes, its control characters and any byte that
// is not UTF-8 written as \xNN (as platform/text/ShownText.h escapes them).
std::string QuotedPath(const std::string& fullPath);

// name as it reads inside a sentence: a standard stream with its article ("la entrada
// estándar"), a file's quoted path as it is.
std::string WithArticle(const std::string& name);

enum class TFileOperation
{
    Open,
    Create,
    Read,
    Write,
};

class EFileError : public EError
{
public:
    // name is QuotedPath's or a standard stream's; reason is the system's, already trimmed.
    EFileError(TFileOperation operation, const std::string& name, const std::string& reason);
    // The same with the reason for an errno value.
    EFileError(TFileOperation operation, const std::string& name, int error);

    TFileOperation Operation() const { return m_operation; }

private:
    TFileOperation m_operation;
};

} // namespace selvanor
