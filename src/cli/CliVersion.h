// SPDX-License-Identifier: GPL-3.0-or-later
// What selvanor-cli --version prints.
#pragma once

#include <string>
#include <string_view>

namespace selvanor::cli {

// The program's version, then the cipher path and the armour path this process uses (the
// fastest the processor has, or the ones SELVANOR_FORCE_PATH asks for), each followed by every
// path the processor has, in the words SELVANOR_FORCE_PATH takes.
std::string VersionText();

// Raises EUsageError naming the first word of a SELVANOR_FORCE_PATH list that neither the
// cipher's paths nor the armour's know: a misspelt word would leave the automatic choice in
// place without a word.
void CheckForcedPathWords(std::string_view list);

} // namespace selvanor::cli
