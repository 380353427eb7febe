// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/ExpiryKeyText.h"

#include "platform/Errors.h"
#include "platform/dates/DateFields.h"
#include "platform/text/ShownText.h"
#include "platform/text/Win1252.h"
#include "sealing/KeyText.h"

namespace selvanor {

namespace {

const char* PasswordOutsideCodePage(TKeyTextSource source)
{
    switch (source) {
    case TKeyTextSource::Fields:
        break;
    case TKeyTextSource::Utf8:
        return "El password tiene un carácter que no es UTF-8 válido o que no existe en la "
               "página de códigos Windows-1252";
    }
    return "El password tiene un carácter que no existe en la página de códigos Windows-1252";
}

// Refuses to seal under an expiry that the key cannot hold whole.
void RequireExpiryInKey(std::size_t passwordBytes, const TSecretBytes& dateBytes)
{
    if (dateBytes.empty())
        throw EError("La caducidad elegida necesita un texto de fecha: con el campo vacío, el "
                     "mensaje no caducaría. Escriba la fecha o encripte sin caducidad");
    if (passwordBytes + dateBytes.size() <= kKeyTextCountedBytes)
        return;
    const std::string counted = std::to_string(kKeyTextCountedBytes);
    // Too long to be worth quoting: no password at all would leave room for it.
    if (dateBytes.size() >= kKeyTextCountedBytes)
        throw EError(
            "El texto de fecha es demasiado largo: de la clave solo cuentan los primeros " +
            counted + " caracteres del password y la fecha juntos");
    const std::string date = QuotedForMessage(Win1252ToUtf8(AsView(dateBytes)));
    throw EError("De la clave solo cuentan los primeros " + counted +
                 " caracteres del password y la fecha juntos, y con este password la fecha " +
                 date + " no cabría entera: el mensaje no caducaría como se eligió. Con esta " +
                 "caducidad el password puede tener como mucho " +
                 std::to_string(kKeyTextCountedBytes - dateBytes.size()) +
                 " caracteres; use uno más corto o encripte sin caducidad");
}

} // namespace

std::string TodaysDateText(TExpiry expiry, const TDateSettings& settings)
{
    switch (expiry) {
    case TExpiry::None:
        return {};
    case TExpiry::Day:
        return DayTextOfToday(settings);
    case TExpiry::Month:
        return MonthAndYearTexts(DayTextOfToday(settings), settings).monthText;
    case TExpiry::Year:
        return MonthAndYearTexts(DayTextOfToday(settings), settings).yearText;
    }
    return {};
}

TSecretBytes FormKeyText(const TWin1252Conversion& password, TExpiry expiry,
                         const TWin1252Conversion& dateText, TKeyTextSource source, TKeyUse use)
{
    TSecretBytes dateBytes;
    if (expiry != TExpiry::None) {
        try {
            dateText(dateBytes);
        } catch (const EError& error) {
            if (source == TKeyTextSource::Fields)
                throw EError(std::string("Fecha: ") + error.what());
            throw;
        }
    }
    TSecretBytes keyText;
    try {
        password(keyText);
    } catch (const EError&) {
        throw EError(PasswordOutsideCodePage(source));
    }
    if (use == TKeyUse::Sealing && expiry != TExpiry::None)
        RequireExpiryInKey(keyText.size(), dateBytes);
    Append(keyText, AsView(dateBytes));
    return keyText;
}

} // namespace selvanor
