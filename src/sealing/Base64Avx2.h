// SPDX-License-Identifier: GPL-3.0-or-later
// Base64 on AVX2: 24 bytes to 32 characters and back per step (see ArmourPath.h for when it runs).
#pragma once

#include "platform/system/Compiler.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace selvanor::base64 {

#if SELVANOR_X86_64

// The same text and the same verdicts as the portable path (Base64Scalar.h). Only for processors
// with AVX2.
char* EncodeLinesAvx2(const std::uint8_t* in, std::size_t lines, char* out);
std::optional<std::size_t> DecodeAvx2(std::string_view text, std::uint8_t* out);
std::size_t TextEndAvx2(std::string_view text);

#endif

} // namespace selvanor::base64
