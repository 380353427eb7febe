// SPDX-License-Identifier: GPL-3.0-or-later
// Which implementation the bulk cipher routines use: the reference (the definition, available
// on every processor but run only when forced), the portable bitsliced one (constant-time,
// available on every processor), the vector one (constant-time: SSE2, NEON or WebAssembly
// SIMD128, and SSSE3 where present), AES-NI, or VAES on 256- or 512-bit vectors, chosen at run
// time.
#pragma once

#include "platform/system/PathSelector.h"

#include <array>
#include <optional>
#include <string_view>

namespace selvanor {

// Ordered from slowest to fastest.
enum class TAESPath
{
    Reference,
    Bitsliced,
    Vector,
    Ssse3,
    AesNi,
    Vaes256,
    Vaes512
};

inline constexpr std::array<TAESPath, 7> kAESPaths = {
    TAESPath::Reference, TAESPath::Bitsliced, TAESPath::Vector, TAESPath::Ssse3,
    TAESPath::AesNi,     TAESPath::Vaes256,   TAESPath::Vaes512};

// "reference", "bitsliced", "vector", "ssse3", "aesni", "vaes256", "vaes512": the words
// SELVANOR_FORCE_PATH takes (one more, "vaes", stands for the fastest).
std::string_view AESPathName(TAESPath path);

// Whether this processor has path.
bool AESPathAvailable(TAESPath path);

// The fastest path available, no faster than ceiling.
TAESPath FastestAESPathUpTo(TAESPath ceiling);

// The path a SELVANOR_FORCE_PATH list names, if any.
std::optional<TAESPath> AESPathNamedIn(std::string_view list);

// The one forced, else the fastest available up to the one SELVANOR_FORCE_PATH names.
TAESPath ActiveAESPath();

// Uses path from now on, in the whole process; false, changing nothing, when the processor lacks
// it. Forcing is for tests and benchmarks.
bool ForceAESPath(TAESPath path);

// Back to the choice made from SELVANOR_FORCE_PATH.
void ResetAESPath();

} // namespace selvanor
