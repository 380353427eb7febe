// SPDX-License-Identifier: GPL-3.0-or-later
// The expiry of a message and the key text it is sealed under: the password's Windows-1252
// bytes, then, when the message expires, the date text of its mode (today's day, month or year
// text, or whatever the user put in its place). The front ends only convert their texts and map
// their controls to a mode.
#pragma once

#include "platform/dates/DateSettings.h"
#include "platform/system/SecretBytes.h"

#include <functional>
#include <string>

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

// Where the texts of a key come from, which decides the words of their errors.
enum class TKeyTextSource
{
    Fields, // fields of a window, in Unicode; a date text's error is named by its field
    Utf8,   // a terminal, a file or the environment, whose bytes may not be UTF-8 at all
};

// One text of the key as a front end holds it: appends its Windows-1252 bytes to out, or raises
// EError naming the first character the code page cannot hold.
using TWin1252Conversion = std::function<void(TSecretBytes& out)>;

// What the key text is for. Sealing with an expiry needs the whole date text inside the key's
// 32 bytes, or the message would not expire as chosen; opening takes any key text, so that
// messages sealed by other copies under long passwords still open.
enum class TKeyUse
{
    Sealing,
    Opening,
};

// The key text: the password's bytes, then the date text's unless expiry is None (dateText is
// then not called); each front end refuses an empty password in its own way before this. For
// sealing with an expiry, raises EError when the date text is empty (the key would be the one
// of no expiry) or when the password and the date text together pass kKeyTextCountedBytes; the
// message names the longest password that the date text leaves room for. One
// rule for the errors: the password's never shows the character nor where it stands (an error
// box can be seen over the shoulder or caught in a screenshot, standard error may end up in a
// log); a date text is no secret, so its error names the character. The date text is converted
// first, and nothing is left behind on any path.
TSecretBytes FormKeyText(const TWin1252Conversion& password, TExpiry expiry,
                         const TWin1252Conversion& dateText, TKeyTextSource source, TKeyUse use);

} // namespace selvanor
