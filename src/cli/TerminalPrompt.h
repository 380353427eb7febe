// SPDX-License-Identifier: GPL-3.0-or-later
// Asking the person at the terminal for a password without showing what is typed.
#pragma once

#include "platform/system/SecretBytes.h"

#include <string>

namespace selvanor::cli {

// Writes prompt to the terminal and reads one line with echo off. Raises EError when the
// process has no terminal to ask on, and when the input ends (Ctrl-D) before a line break.
// A signal that ends the process meanwhile puts the echo back first.
TSecretBytes PromptWithoutEcho(const std::string& prompt);

// Whether standard error goes to a terminal, where a person reads it.
bool StandardErrorIsTerminal();

// Whether standard input comes from a terminal, where a person types it.
bool StandardInputIsTerminal();

} // namespace selvanor::cli
