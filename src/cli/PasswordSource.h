// Where selvanor-cli takes the password from: never from an argument.
#pragma once

#include <optional>
#include <string>

namespace selvanor::cli {

// The password as typed (UTF-8): the first line of passwordFile, else SELVANOR_PASSWORD, else a
// prompt on the terminal without echo.
std::string ObtainPassword(const std::optional<std::string>& passwordFile);

} // namespace selvanor::cli
