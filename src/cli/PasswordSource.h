// SPDX-License-Identifier: GPL-3.0-or-later
// Where selvanor-cli takes the password from: never from an argument.
#pragma once

#include "cli/CliOptions.h"
#include "frontend/FrontEndTexts.h"
#include "platform/system/SecretBytes.h"

namespace selvanor::cli {

// The password as typed (UTF-8): the first line of the password file (or of standard input, for
// --password-file -), else SELVANOR_PASSWORD, else a prompt on the terminal without echo, asked
// twice when confirm is set. --password-file - with a terminal as standard input is that
// prompt. Raises EError when the two differ.
TSecretBytes ObtainPassword(const TCliOptions& options, bool confirm);

#ifdef _WIN32
// A password file's first line as UTF-8, read the way Notepad saves it: UTF-8 with or without
// its byte-order mark, else text in the given ANSI code page.
TSecretBytes PasswordOfFileLine(TSecretBytes line, unsigned ansiCodePage);
#endif

} // namespace selvanor::cli
