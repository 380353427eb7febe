// SPDX-License-Identifier: GPL-3.0-or-later
#include "cipher/AESPath.h"

namespace selvanor {

namespace {

constexpr TPathFamily<TAESPath, kAESPaths.size()> kFamily = {
    {"reference", "bitsliced", "aesni", "vaes256", "vaes512"},
    "vaes",
    {nullptr, nullptr, &TCpuFeatures::aesNi, &TCpuFeatures::vaes256, &TCpuFeatures::vaes512},
};

} // namespace

SELVANOR_DEFINE_PATH_ROUTINES(AES, TAESPath, kFamily)

} // namespace selvanor
