// SPDX-License-Identifier: GPL-3.0-or-later
// The page's text area in the age format: the area's text sealed as UTF-8 with the area's CR LF
// line breaks (so any character may be sealed), and an age message in the area opened back to
// the area's text. The passphrase and the wording of each fault are frontend/AgeMessages.h's,
// as in the window and selvanor-cli. Errors are EError with the text to show.
#pragma once

#include "frontend/ExpiryKeyText.h"

#include <string>
#include <string_view>

namespace selvanor::web {

// The age armour of the area's text, in the area's form: lines ended by LF.
std::string SealAreaTextInAge(std::string_view areaUtf8, std::string_view passwordUtf8,
                              TExpiry expiry, std::string_view dateTextUtf8);

// The area's text of the age message in the area: nothing of it unless all of it verified.
std::string OpenAgeAreaText(std::string_view areaUtf8, std::string_view passwordUtf8,
                            TExpiry expiry, std::string_view dateTextUtf8);

} // namespace selvanor::web
