// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/ArmourPath.h"

namespace selvanor {

namespace {

constexpr TPathFamily<TArmourPath, kArmourPaths.size()> kFamily = {
    {"scalar", "avx2", "avx512"},
    "simd",
    {nullptr, &TCpuFeatures::avx2, &TCpuFeatures::avx512Vbmi},
};

} // namespace

SELVANOR_DEFINE_PATH_ROUTINES(Armour, TArmourPath, kFamily)

} // namespace selvanor
