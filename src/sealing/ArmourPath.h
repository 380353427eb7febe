// Which base64 encoder and decoder the armour uses: the portable table-driven one, AVX2 or
// AVX-512 VBMI, chosen at run time. All of them write the same text and accept exactly the same.
#pragma once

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

// "scalar", "avx2", "avx512": the words SELVANOR_FORCE_PATH takes.
std::string_view ArmourPathName(TArmourPath path);

bool ArmourPathAvailable(TArmourPath path);

// The fastest path the processor has that is no faster than ceiling.
TArmourPath FastestArmourPathUpTo(TArmourPath ceiling);

// The path named in a SELVANOR_FORCE_PATH list ("simd" stands for "avx512"), if any.
std::optional<TArmourPath> ArmourPathNamedIn(std::string_view list);

// The path in use: one forced with ForceArmourPath, else the fastest available up to the one
// that SELVANOR_FORCE_PATH names, else the fastest available.
TArmourPath ActiveArmourPath();

// Uses path from now on, in the whole process; false, changing nothing, when the processor
// lacks it. For tests and benchmarks.
bool ForceArmourPath(TArmourPath path);

// Back to the choice made from SELVANOR_FORCE_PATH and the processor.
void ResetArmourPath();

} // namespace selvanor
