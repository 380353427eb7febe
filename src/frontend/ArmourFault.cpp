// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/ArmourFault.h"

#include "sealing/Base64.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace selvanor {

std::string ArmourFault(std::string_view armoured, const std::string& name,
                        const std::string& nameInSentence)
{
    std::optional<TArmourRejection> rejection = Base64Rejection(armoured);
    if (!rejection)
        return "no hay ningún mensaje encriptado en " + nameInSentence;
    // A group cut short is shown where its last character stands, not after the blank lines.
    if (rejection->rule == TArmourRejection::TRule::IncompleteGroup) {
        while (rejection->offset > 0 &&
               std::string_view(" \t\r\n").find(armoured[rejection->offset - 1]) !=
                   std::string_view::npos)
            --rejection->offset;
    }
    const std::size_t lineStart =
        armoured.rfind('\n', rejection->offset == 0 ? 0 : rejection->offset - 1);
    const bool firstLine = lineStart == std::string_view::npos || rejection->offset == 0;
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(
                                     armoured.begin(), armoured.begin() + rejection->offset, '\n'));
    const std::size_t column = rejection->offset - (firstLine ? 0 : lineStart + 1) + 1;
    std::string where = (name.empty() ? "línea " : name + ", línea ") + std::to_string(line) +
                        ", columna " + std::to_string(column) + ": ";
    const auto c = rejection->offset < armoured.size()
                       ? static_cast<unsigned char>(armoured[rejection->offset])
                       : 0;
    char shown[32];
    if (c > 0x20 && c < 0x7F)
        std::snprintf(shown, sizeof shown, "«%c»", c);
    else
        std::snprintf(shown, sizeof shown, "el byte 0x%02X", c);
    switch (rejection->rule) {
    case TArmourRejection::TRule::NotInAlphabet:
        return where + shown + " no es un carácter de base64";
    case TArmourRejection::TRule::MisplacedPadding:
        return where + "«=» fuera de lugar";
    case TArmourRejection::TRule::DataAfterPadding:
        return where + shown + " después del relleno";
    case TArmourRejection::TRule::IncompleteGroup:
        return where + "el texto termina a mitad de un grupo de 4 caracteres";
    }
    return where;
}

} // namespace selvanor
