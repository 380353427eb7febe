// SPDX-License-Identifier: GPL-3.0-or-later
// What the offline page (selvanor.html) asks of the core, with the window's text rules: the
// page's text area holds Unicode with LF line breaks, while sealing, opening, loading and saving
// work on Windows-1252 bytes with CR LF, exactly as in the window; the age format seals the
// area's UTF-8 with CR LF. Every text here is UTF-8 on the page's side. Errors are EError with
// the text the window shows.
#pragma once

#include "frontend/AgeMessages.h"
#include "frontend/ExpiryKeyText.h"
#include "platform/system/SecretBytes.h"
#include "platform/text/Win1252Utf8.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace selvanor::web {

// A loaded file's bytes to the area's text, by the rule of frontend/MessageArea.h.
std::string FileBytesToAreaText(std::string_view bytes);

// The expiry of the page's choice number mode, counted from 0 for none as the window's items
// are; EError for a number that names no choice.
TExpiry ExpiryOfMode(int mode);

// The format of the page's choice number format for sealing: 0 the old one, 1 age's; EError for
// a number that names no format.
TSealFormat FormatOfChoice(int format);

// Sealing the area's text in format and opening it under the password and, for an expiry, the
// date text; the result is the area's new text. Opening tells the format by itself: age's
// armour, or the old format. A sealed text larger than the area holds raises
// kAreaCapacityExceeded, as in the window. An empty password raises kPasswordRequired, as the
// window's plain message says; armour that does not decode says where it breaks under
// "Stream read error."; opening under a key that does not match the message names the date
// text used.
std::string SealAreaText(std::string_view areaUtf8, std::string_view passwordUtf8, TExpiry expiry,
                         std::string_view dateTextUtf8, TSealFormat format = TSealFormat::Selvanor);
std::string OpenAreaText(std::string_view areaUtf8, std::string_view passwordUtf8, TExpiry expiry,
                         std::string_view dateTextUtf8);

// The three date fields' start-up texts from the browser's short date format, written as a Qt
// date format (d dd M MM yy yyyy, quoted text), and today's date. When the day text does not
// read back, monthText and yearText keep the window's design-time texts and error says why.
struct TWebDateTexts
{
    std::string dayText;
    std::string monthText = "01/2011";
    std::string yearText = "2011";
    std::string error;
};
TWebDateTexts DateTexts(std::string_view qtFormat, int year, int month, int day);
// The same from the short date Windows gives a new user of the browser's locale (a BCP 47 tag),
// so that the page's default date texts are those of a message sealed on Windows with today's
// default; nothing when Windows' table does not have the locale.
std::optional<TWebDateTexts> WindowsDateTexts(std::string_view localeTag, int year, int month,
                                              int day);

// The text of the window's error box for message: with the full stop it appends.
std::string ErrorText(const std::string& message);

} // namespace selvanor::web
