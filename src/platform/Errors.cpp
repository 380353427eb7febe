// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Errors.h"

namespace selvanor {

std::string ErrorBoxText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

} // namespace selvanor
