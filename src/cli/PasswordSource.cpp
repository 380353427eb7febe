// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PasswordSource.h"

#include "cli/InputFile.h"
#include "cli/TerminalPrompt.h"
#include "platform/Errors.h"
#include "platform/system/SecureWipe.h"

#include <cstdlib>

namespace selvanor::cli {

std::string ObtainPassword(const std::optional<std::string>& passwordFile, bool confirm)
{
    if (passwordFile)
        return ReadFirstLine(*passwordFile);
    if (const char* fromEnvironment = std::getenv("SELVANOR_PASSWORD"))
        return fromEnvironment;
    std::string password = PromptWithoutEcho("Password: ");
    if (!confirm)
        return password;
    std::string again = PromptWithoutEcho("Repita el password: ");
    const bool same = again == password;
    SecureWipe(again.data(), again.capacity());
    if (!same) {
        SecureWipe(password.data(), password.capacity());
        throw EError("Los dos passwords no coinciden; no se encriptó nada");
    }
    return password;
}

} // namespace selvanor::cli
