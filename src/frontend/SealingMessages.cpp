// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/SealingMessages.h"

#include "platform/text/ShownText.h"

namespace selvanor {

std::string KeyMismatchMessage(TExpiry expiry, std::string_view dateTextUtf8)
{
    if (expiry == TExpiry::None)
        return "El password no corresponde a este mensaje. Si se encriptó con caducidad, elija la "
               "misma caducidad: un mensaje con caducidad ya no se abre cuando su día, mes o año "
               "ha pasado";
    return "El password o el texto de fecha " + QuotedForMessage(dateTextUtf8) +
           " no corresponden a este mensaje. Un mensaje encriptado con caducidad ya no se abre "
           "cuando su día, mes o año ha pasado";
}

std::string SealingFaultMessage(TSealingFault fault, TExpiry expiry, std::string_view dateTextUtf8)
{
    switch (fault) {
    case TSealingFault::Damaged:
        return "El mensaje encriptado está incompleto o dañado";
    case TSealingFault::KeyMismatch:
        return KeyMismatchMessage(expiry, dateTextUtf8);
    case TSealingFault::TooLarge:
        return kMessageTooLarge;
    }
    return {};
}

} // namespace selvanor
