// SPDX-License-Identifier: GPL-3.0-or-later
// The expiry of a message and the key text it is sealed under, from the texts as a front end
// holds them: the window's fields in UTF-16, the page's in UTF-8, and what selvanor-cli reads
// from a terminal, a file or the environment. The texts become Windows-1252 bytes here, their
// errors are worded here, and the core only joins bytes.
#pragma once

#include "platform/dates/DateSettings.h"
#include "platform/system/SecretBytes.h"

#include <string>
#include <string_view>

namespace selvanor {

enum class TExpiry
{
    None,
    Day,
    Month,
    Year
};

// Today's date text of the mode, the text the window's date field of that mode starts with;
// empty for None. Raises EConvertError for the month and year when the day text does not read
// back.
std::string TodaysDateText(TExpiry expiry, const TDateSettings& settings);

// What the key text is for. Sealing with an expiry needs the whole date text inside the key's
// 32 bytes, or the message would not expire as chosen; opening takes any key text, so that
// messages sealed by other copies under long passwords still open.
enum class TKeyUse
{
    Sealing,
    Opening,
};

// The key text from a window's or a page's fields: the password, then the date field's text
// unless expiry is None (the field is then not read). An empty password is refused by each
// front end before this; a password holding a NUL character is refused here, for every front
// end, since the key it gives is that of the password cut at the NUL. Errors: a date field's names
// its character after "Fecha: " (a date is no secret); the password's never shows the character nor
// where it stands (an error box can be seen over the shoulder or caught in a screenshot); for
// sealing with an expiry, an empty date text (the key would be the one of no expiry) and a password
// and date text that together pass the key's 32 bytes, naming the longest password the date text
// leaves room for. The date text is converted first, and no copy of either text is left behind on
// any path.
TSecretBytes FieldsKeyText(std::u16string_view password, TExpiry expiry,
                           std::u16string_view dateText, TKeyUse use);
TSecretBytes FieldsKeyText(std::string_view passwordUtf8, TExpiry expiry,
                           std::string_view dateTextUtf8, TKeyUse use);

// The same for a password read from a terminal, a file or the environment, whose bytes may not
// be UTF-8 at all; dateBytes is the date text already in Windows-1252 (selvanor-cli words the
// errors of its own date texts).
TSecretBytes TypedKeyText(std::string_view passwordUtf8, TExpiry expiry, std::string_view dateBytes,
                          TKeyUse use);

} // namespace selvanor
