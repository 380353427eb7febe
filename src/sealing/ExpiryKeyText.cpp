// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/ExpiryKeyText.h"

#include "platform/Errors.h"
#include "platform/dates/DateFields.h"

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
                         const TWin1252Conversion& dateText, TKeyTextSource source)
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
    Append(keyText, AsView(dateBytes));
    return keyText;
}

} // namespace selvanor
