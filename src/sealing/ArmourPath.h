// SPDX-License-Identifier: GPL-3.0-or-later
// Which base64 encoder and decoder the armour uses: the portable table-driven one, AVX2 or
// AVX-512 VBMI, chosen at run time. All of them write the same text and accept exactly the same.
#pragma once

#include "platform/system/PathSelector.h"

#include <array>
#include <optional>
#include <string_view>

namespace selvanor {

// Ordered from slowest to fastest.
enum class TArmourPath
{
    Scalar,
    Avx2,
    Avx512
};

inline constexpr std::array<TArmourPath, 3> kArmourPaths = {TArmourPath::Scalar, TArmourPath::Avx2,
                                                            TArmourPath::Avx512};

// "scalar", "avx2", "avx512": the words SELVANOR_FORCE_PATH takes (one more, "simd", stands for
// the fastest).
std::string_view ArmourPathName(TArmourPath path);

// Whether this processor has path.
bool ArmourPathAvailable(TArmourPath path);

// The fastest path available, no faster than ceiling.
TArmourPath FastestArmourPathUpTo(TArmourPath ceiling);

// The path a SELVANOR_FORCE_PATH list names, if any.
std::optional<TArmourPath> ArmourPathNamedIn(std::string_view list);

// The one forced, else the fastest available up to the one SELVANOR_FORCE_PATH names.
TArmourPath ActiveArmourPath();

// Uses path from now on, in the whole process; false, changing nothing, when the processor lacks
// it. Forcing is for tests and benchmarks.
bool ForceArmourPath(TArmourPath path);

// Back to the choice made from SELVANOR_FORCE_PATH.
void ResetArmourPath();

} // namespace selvanor
