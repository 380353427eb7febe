// SPDX-License-Identifier: GPL-3.0-or-later
// SELVANOR_FORCE_PATH: a comma-separated list of words that pins the cipher and armour paths,
// for example "aesni,scalar". Each layer reads the words it knows and ignores the rest.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace selvanor {

// The variable's value; empty when it is unset.
std::string_view ForcedPathList();

// The words of list, in order, without the spaces around them; empty ones are left out.
std::vector<std::string_view> PathWords(std::string_view list);

// The last word of list that is among words; nothing when none is.
std::optional<std::string_view> FindPathWord(std::string_view list,
                                             std::span<const std::string_view> words);

} // namespace selvanor
