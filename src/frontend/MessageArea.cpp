// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/MessageArea.h"

#include "platform/Errors.h"
#include "platform/text/LineBreaks.h"
#include "platform/text/TextFileDecoding.h"

namespace selvanor {

std::string LoadedFileText(std::string_view fileBytes)
{
    std::string decoded;
    const std::string_view shown = TextFileToWin1252(fileBytes, decoded);
    // Line breaks only ever grow, so a text too long already is refused unconverted.
    if (shown.size() > kAreaCapacityBytes)
        throw EError(kAreaCapacityExceeded);
    std::string text = NormalizeLineBreaks(shown);
    if (text.size() > kAreaCapacityBytes)
        throw EError(kAreaCapacityExceeded);
    return text;
}

} // namespace selvanor
