// SPDX-License-Identifier: GPL-3.0-or-later
// The messages every front end shows in the same words, written once.
#pragma once

namespace selvanor {

// Shown when a command is given no password: an empty field, or none typed at a prompt.
inline constexpr const char* kPasswordRequired = "Se requiere de un password para continuar";

} // namespace selvanor
