// SPDX-License-Identifier: GPL-3.0-or-later
// age's base64: the standard alphabet, canonical only (the bits after the last whole byte are
// zero), with padding in the armour and without it in the header. Not the old format's decoder,
// which forgives what age refuses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace selvanor::age {

enum class TPadding
{
    With,
    Without,
};

std::string EncodeBase64(std::string_view bytes, TPadding padding);

// The bytes of text, or nothing when text is not canonical base64 of that kind.
std::optional<std::string> DecodeBase64(std::string_view text, TPadding padding);

} // namespace selvanor::age
