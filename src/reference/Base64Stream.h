// SPDX-License-Identifier: GPL-3.0-or-later
// The armour's whole-text routines: encode a buffer into one string, decode a text into a
// stream. The step-by-step model that sealing (ArmourSealer.h) and opening (InPlaceOpening.h)
// are held against; only tests, fuzz targets and benchmarks call them. Both run on the path
// ArmourPath.h chooses, through the pieces in sealing/Base64.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace selvanor {

class TStream;

// The armoured text of size bytes; the empty text when size is negative.
std::string Base64Encode(const void* data, std::int32_t size);

// Decodes text and writes all of its bytes to the sink in one write-all operation. A text that
// is rejected writes nothing at all. Errors raised by the sink pass through.
void Base64Decode(std::string_view text, TStream& sink);

} // namespace selvanor
