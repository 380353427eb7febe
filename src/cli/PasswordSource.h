// SPDX-License-Identifier: GPL-3.0-or-later
// Where selvanor-cli takes the password from: never from an argument.
#pragma once

#include "platform/system/SecretBytes.h"

#include <optional>
#include <string>

namespace selvanor::cli {

// The error when no password was given: an empty one, or none typed at the prompt.
inline constexpr const char* kPasswordRequired = "Se requiere de un password para continuar";

// The password as typed (UTF-8): the first line of passwordFile, else SELVANOR_PASSWORD, else a
// prompt on the terminal without echo, asked twice when confirm is set. Raises EError when the
// two differ.
TSecretBytes ObtainPassword(const std::optional<std::string>& passwordFile, bool confirm);

} // namespace selvanor::cli
