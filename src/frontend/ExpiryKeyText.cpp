// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/ExpiryKeyText.h"

#include "platform/Errors.h"
#include "platform/dates/DateFields.h"
#include "platform/system/SecureWipe.h"
#include "platform/text/ShownText.h"
#include "platform/text/Win1252.h"
#include "platform/text/Win1252Utf16.h"
#include "sealing/KeyText.h"

#include <type_traits>

namespace selvanor {

namespace {

const char* const kFieldPasswordOutsideCodePage =
    "El password tiene un carácter que no existe en la página de códigos Windows-1252";
const char* const kPasswordWithNul =
    "El password tiene un carácter NUL, que no puede ser parte de un password";
const char* const kTypedPasswordOutsideCodePage =
    "El password tiene un carácter que no es UTF-8 válido o que no existe en la página de "
    "códigos Windows-1252";

// Refuses to seal under an expiry that the key cannot hold whole.
void RequireExpiryInKey(std::size_t passwordBytes, std::string_view dateBytes)
{
    if (dateBytes.empty())
        throw EError("La caducidad elegida necesita un texto de fecha: con el campo vacío, el "
                     "mensaje no caducaría. Escriba la fecha o encripte sin caducidad");
    if (DateTextCountsWhole(passwordBytes, dateBytes.size()))
        return;
    const std::string counted = std::to_string(kKeyTextCountedBytes);
    // Too long to be worth quoting: no password at all would leave room for it.
    if (dateBytes.size() >= kKeyTextCountedBytes)
        throw EError(
            "El texto de fecha es demasiado largo: de la clave solo cuentan los primeros " +
            counted + " caracteres del password y la fecha juntos");
    const std::string date = QuotedForMessage(Win1252ToUtf8(dateBytes));
    throw EError("De la clave solo cuentan los primeros " + counted +
                 " caracteres del password y la fecha juntos, y con este password la fecha " +
                 date + " no cabría entera: el mensaje no caducaría como se eligió. Con esta " +
                 "caducidad el password puede tener como mucho " +
                 std::to_string(kKeyTextCountedBytes - dateBytes.size()) +
                 " caracteres; use uno más corto o encripte sin caducidad");
}

TSecretBytes KeyTextOfBytes(std::string_view passwordBytes, TExpiry expiry,
                            std::string_view dateBytes, TKeyUse use)
{
    // The key is zero-filled after the password: a NUL would stand for the end of it, and a
    // password of NULs alone would be the empty password's key.
    if (passwordBytes.find('\0') != std::string_view::npos)
        throw EError(kPasswordWithNul);
    if (expiry == TExpiry::None)
        return FormKeyText(passwordBytes, {});
    if (use == TKeyUse::Sealing)
        RequireExpiryInKey(passwordBytes.size(), dateBytes);
    return FormKeyText(passwordBytes, dateBytes);
}

// A date field's text in Windows-1252; its error names the character and the field.
template <class TText> std::string DateFieldBytes(TText text)
{
    try {
        if constexpr (std::is_same_v<TText, std::u16string_view>)
            return Utf16ToWin1252(text, TLineBreaks::Keep);
        else
            return Utf8ToWin1252(text);
    } catch (const EError& error) {
        throw EError(std::string("Fecha: ") + error.what());
    }
}

// The password field's text in Windows-1252; its error says nothing of the character.
TSecretBytes PasswordFieldBytes(std::u16string_view text)
{
    TSecretBytes bytes;
    try {
        std::string converted = Utf16ToWin1252(text, TLineBreaks::Keep);
        const TWipeStringOnExit wipeConverted(converted);
        Append(bytes, converted);
    } catch (const EError&) {
        throw EError(kFieldPasswordOutsideCodePage);
    }
    return bytes;
}

TSecretBytes PasswordFieldBytes(std::string_view utf8)
{
    TSecretBytes bytes;
    if (!TryUtf8ToWin1252(utf8, bytes))
        throw EError(kFieldPasswordOutsideCodePage);
    return bytes;
}

template <class TText>
TSecretBytes KeyTextOfFields(TText password, TExpiry expiry, TText dateText, TKeyUse use)
{
    // Built in place (no temporary copy to leave behind) and wiped on every path.
    std::string dateBytes = expiry == TExpiry::None ? std::string() : DateFieldBytes(dateText);
    const TWipeStringOnExit wipeDate(dateBytes);
    const TSecretBytes passwordBytes = PasswordFieldBytes(password);
    return KeyTextOfBytes(AsView(passwordBytes), expiry, dateBytes, use);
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

TSecretBytes FieldsKeyText(std::u16string_view password, TExpiry expiry,
                           std::u16string_view dateText, TKeyUse use)
{
    return KeyTextOfFields(password, expiry, dateText, use);
}

TSecretBytes FieldsKeyText(std::string_view passwordUtf8, TExpiry expiry,
                           std::string_view dateTextUtf8, TKeyUse use)
{
    return KeyTextOfFields(passwordUtf8, expiry, dateTextUtf8, use);
}

TSecretBytes TypedKeyText(std::string_view passwordUtf8, TExpiry expiry, std::string_view dateBytes,
                          TKeyUse use)
{
    TSecretBytes passwordBytes;
    if (!TryUtf8ToWin1252(passwordUtf8, passwordBytes))
        throw EError(kTypedPasswordOutsideCodePage);
    return KeyTextOfBytes(AsView(passwordBytes), expiry, dateBytes, use);
}

} // namespace selvanor
