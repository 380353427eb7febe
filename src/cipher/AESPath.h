// Which implementation the bulk cipher routines use: the reference (the definition, on every
// processor), the portable bitsliced one (constant-time, on every processor), AES-NI, or VAES on
// 256- or 512-bit vectors, chosen at run time.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace selvanor {

// Ordered from slowest to fastest.
enum class TAESPath
{
    Reference,
    Bitsliced,
    AesNi,
    Vaes256,
    Vaes512
};

inline constexpr std::array<TAESPath, 5> kAESPaths = {TAESPath::Reference, TAESPath::Bitsliced,
                                                      TAESPath::AesNi, TAESPath::Vaes256,
                                                      TAESPath::Vaes512};

// "reference", "bitsliced", "aesni", "vaes256", "vaes512": the words SELVANOR_FORCE_PATH takes.
std::string_view AESPathName(TAESPath path);

bool AESPathAvailable(TAESPath path);

// The fastest path the processor has that is no faster than ceiling.
TAESPath FastestAESPathUpTo(TAESPath ceiling);

// The path named in a SELVANOR_FORCE_PATH list ("vaes" stands for "vaes512"), if any.
std::optional<TAESPath> AESPathNamedIn(std::string_view list);

// The path in use: one forced with ForceAESPath, else the fastest available up to the one that
// SELVANOR_FORCE_PATH names, else the fastest available.
TAESPath ActiveAESPath();

// Uses path from now on, in the whole process; false, changing nothing, when the processor
// lacks it. For tests and benchmarks.
bool ForceAESPath(TAESPath path);

// Back to the choice made from SELVANOR_FORCE_PATH and the processor.
void ResetAESPath();

} // namespace selvanor
