// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PasswordSource.h"

#include "cli/InputFile.h"
#include "cli/TerminalPrompt.h"
#include "platform/Errors.h"

#include <cstdlib>

namespace selvanor::cli {

TSecretBytes ObtainPassword(const TCliOptions& options, bool confirm)
{
    if (options.passwordFile || options.passwordFromStandardInput)
        return ReadFirstLine(options.passwordFile);
    if (const char* fromEnvironment = std::getenv("SELVANOR_PASSWORD")) {
        TSecretBytes password;
        Append(password, fromEnvironment);
        return password;
    }
    TSecretBytes password = PromptWithoutEcho("Password: ");
    if (!confirm)
        return password;
    if (PromptWithoutEcho("Repita el password: ") != password)
        throw EError("Los dos passwords no coinciden; no se encriptó nada");
    return password;
}

} // namespace selvanor::cli
