// SPDX-License-Identifier: GPL-3.0-or-later
// Base64 on AVX-512 VBMI: a whole line, 48 bytes and 64 characters, per step (see ArmourPath.h
// for when it runs).
#pragma once

#include "platform/system/Compiler.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace selvanor::base64 {

#if SELVANOR_X86_64

// The same text and the same verdicts as the portable path (Base64Scalar.h). Only for processors
// with AVX-512 F, BW, VL and VBMI.
char* EncodeLinesAvx512(const std::uint8_t* in, std::size_t lines, char* out);
std::optional<std::size_t> DecodeAvx512(std::string_view text, std::uint8_t* out);

#endif

} // namespace selvanor::base64
