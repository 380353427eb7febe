// SPDX-License-Identifier: GPL-3.0-or-later
// The date text that selvanor-cli puts after the password.
#pragma once

#include "cli/CliOptions.h"
#include "platform/Errors.h"

#include <string>

namespace selvanor::cli {

// Today's date text cannot be used with the user's settings: the date text has to be given
// with --date-text, which the report of this error says.
class EDateTextNeeded : public EError
{
public:
    using EError::EError;
};

// --date-text when given, else today's date text of the mode with the user's settings; empty
// for no expiry. UTF-8. Raises EDateTextNeeded when the month or year text cannot be made from
// the day text, which does not read back as a date, and EError, saying to give --date-text,
// when the user's settings cannot be read at all.
std::string ExpiryDateText(const TCliOptions& options);

// The date text in Windows-1252, as it goes into the key. Raises an error that names the date
// text: EDateTextNeeded for today's date text (given set to false), EError for a given one.
std::string DateTextInWin1252(const std::string& dateText, bool given);

} // namespace selvanor::cli
