// SPDX-License-Identifier: GPL-3.0-or-later
// Where armour that the decoder rejects breaks a rule, and which, in words for the user: what a
// front end adds after "Stream read error." so that a damaged copy and paste can be found.
#pragma once

#include <string>
#include <string_view>

namespace selvanor {

// The fault of armoured, which the decoder rejects or which decodes to less than a header.
// name stands before the line and column ("entrada estándar, línea 2, columna 10: ..."), or
// nothing when empty; nameInSentence follows "no hay ningún mensaje encriptado en" when the
// armour holds no base64 at all.
std::string ArmourFault(std::string_view armoured, const std::string& name,
                        const std::string& nameInSentence);

} // namespace selvanor
