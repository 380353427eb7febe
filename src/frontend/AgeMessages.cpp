// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/AgeMessages.h"

#include "frontend/SealingMessages.h"

#include "platform/Errors.h"
#include "sealing/age/AgeFormat.h"

namespace selvanor {

namespace {

void AppendCodePoint(TSecretBytes& out, char32_t c)
{
    const auto byte = [&](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

// Written straight into wiped memory: no unwiped copy of the password is made on the way.
TSecretBytes Utf8Of(std::u16string_view units)
{
    TSecretBytes out;
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit < 0xDC00;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            AppendCodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            AppendCodePoint(out, 0xFFFD);
        } else {
            AppendCodePoint(out, unit);
        }
    }
    return out;
}

} // namespace

TSecretBytes AgePassphrase(std::u16string_view password, TExpiry expiry,
                           std::u16string_view dateText)
{
    const TSecretBytes passwordUtf8 = Utf8Of(password);
    const TSecretBytes dateTextUtf8 = Utf8Of(dateText);
    return AgePassphrase(AsView(passwordUtf8), expiry, AsView(dateTextUtf8));
}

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
