// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/AgeMessages.h"

#include "platform/Errors.h"
#include "sealing/age/AgeFormat.h"

namespace selvanor {

TSecretBytes AgePassphrase(std::string_view passwordUtf8, TExpiry expiry,
                           std::string_view dateTextUtf8)
{
    TSecretBytes passphrase;
    Append(passphrase, passwordUtf8);
    if (expiry != TExpiry::None) {
        if (dateTextUtf8.empty())
            throw EError("Fecha: el texto de fecha está vacío; escriba la fecha de la caducidad "
                         "elegida");
        Append(passphrase, dateTextUtf8);
    }
    return passphrase;
}

std::string AgeFaultMessage(age::TAgeFault fault, TExpiry expiry, std::string_view dateTextUtf8)
{
    using age::TAgeFault;
    switch (fault) {
    case TAgeFault::ArmourMalformed:
        return "El mensaje en formato age está dañado: su armadura de texto (las líneas entre "
               "BEGIN AGE ENCRYPTED FILE y END AGE ENCRYPTED FILE) no es válida";
    case TAgeFault::HeaderMalformed:
        return "El mensaje en formato age está dañado: su encabezado no es válido";
    case TAgeFault::WorkFactorTooHigh:
        return "El mensaje en formato age pide a scrypt un trabajo mayor que 2^" +
               std::to_string(age::kMaxWorkFactor) +
               ", el máximo que se abre aquí (como en age): no se abrió";
    case TAgeFault::NotForPassphrase:
        return "Este mensaje en formato age no está encriptado con un password sino para una "
               "clave pública de age: ábralo con age y su identidad";
    case TAgeFault::WrongPassphrase:
        return KeyMismatchMessage(expiry, dateTextUtf8);
    case TAgeFault::HeaderAltered:
    case TAgeFault::PayloadDamaged:
        return "El mensaje en formato age fue alterado o está dañado, incompleto o cortado; no "
               "se muestra nada de él";
    case TAgeFault::MessageTooLarge:
        break;
    }
    return "El mensaje es demasiado grande para el formato age en este programa";
}

} // namespace selvanor
