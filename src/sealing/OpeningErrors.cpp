// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/OpeningErrors.h"

namespace selvanor {

EKeyMismatch::EKeyMismatch()
    : EError("El password no corresponde a este mensaje. Si se encriptó con caducidad, elija la "
             "misma caducidad: un mensaje con caducidad ya no se abre cuando su día, mes o año "
             "ha pasado")
{
}

} // namespace selvanor
