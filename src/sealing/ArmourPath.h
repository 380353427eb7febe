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

// "scalar", "avx2", "avx512": the words SELVANOR_FORCE_PATH takes
// (one more, "simd", stands for the fastest). ArmourPathName, ArmourPathAvailable,
// FastestArmourPathUpTo, ArmourPathNamedIn, ActiveArmourPath, ForceArmourPath and ResetArmourPath,
// as platform/system/PathSelector.h says.
SELVANOR_DECLARE_PATH_ROUTINES(Armour, TArmourPath);

} // namespace selvanor
