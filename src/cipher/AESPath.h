// SPDX-License-Identifier: GPL-3.0-or-later
// Which implementation the bulk cipher routines use: the reference (the definition, on every
// processor), the portable bitsliced one (constant-time, on every processor), AES-NI, or VAES on
// 256- or 512-bit vectors, chosen at run time.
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
    AesNi,
    Vaes256,
    Vaes512
};

inline constexpr std::array<TAESPath, 5> kAESPaths = {TAESPath::Reference, TAESPath::Bitsliced,
                                                      TAESPath::AesNi, TAESPath::Vaes256,
                                                      TAESPath::Vaes512};

// "reference", "bitsliced", "aesni", "vaes256", "vaes512": the words SELVANOR_FORCE_PATH takes
// (one more, "vaes", stands for the fastest). AESPathName, AESPathAvailable, FastestAESPathUpTo,
// AESPathNamedIn, ActiveAESPath, ForceAESPath and ResetAESPath, as platform/system/PathSelector.h
// says.
SELVANOR_DECLARE_PATH_ROUTINES(AES, TAESPath);

} // namespace selvanor
