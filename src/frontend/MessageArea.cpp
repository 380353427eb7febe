// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/MessageArea.h"

#include "platform/Errors.h"
#include "platform/text/LineBreaks.h"

namespace selvanor {

std::string LoadedFileText(std::string_view fileBytes)
{
    const std::string_view shown = fileBytes.substr(0, fileBytes.find('\0'));
    // Line breaks only ever grow, so a text too long already is refused unconverted.
    if (shown.size() > kAreaCapacityBytes)
        throw EError(kAreaCapacityExceeded);
    std::string text = NormalizeLineBreaks(shown);
    if (text.size() > kAreaCapacityBytes)
        throw EError(kAreaCapacityExceeded);
    return text;
}

} // namespace selvanor
