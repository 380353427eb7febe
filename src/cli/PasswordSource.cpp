#include "cli/PasswordSource.h"

#include "cli/InputFile.h"
#include "cli/TerminalPrompt.h"

#include <cstdlib>

namespace selvanor::cli {

std::string ObtainPassword(const std::optional<std::string>& passwordFile)
{
    if (passwordFile)
        return ReadFirstLine(*passwordFile);
    if (const char* fromEnvironment = std::getenv("SELVANOR_PASSWORD"))
        return fromEnvironment;
    return PromptWithoutEcho("Password: ");
}

} // namespace selvanor::cli
