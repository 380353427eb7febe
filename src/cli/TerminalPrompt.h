// Asking the person at the terminal for a password without showing what is typed.
#pragma once

#include <string>

namespace selvanor::cli {

// Writes prompt to the terminal and reads one line with echo off. Raises EError when the
// process has no terminal to ask on.
std::string PromptWithoutEcho(const std::string& prompt);

} // namespace selvanor::cli
