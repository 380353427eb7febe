// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/ArmourPath.h"

#include "platform/system/PathFamilyChecks.h"

#include <gtest/gtest.h>

namespace selvanor {
namespace {

TEST(ArmourPath, WordsProcessorFeaturesAndForcing)
{
    const TCpuFeatures& cpu = CpuFeatures();
    CheckPathFamily<TArmourPath>({ArmourPathName, ArmourPathAvailable, FastestArmourPathUpTo,
                                  ArmourPathNamedIn, ActiveArmourPath, ForceArmourPath,
                                  ResetArmourPath},
                                 {{TArmourPath::Scalar, "scalar", true},
                                  {TArmourPath::Avx2, "avx2", cpu.avx2},
                                  {TArmourPath::Avx512, "avx512", cpu.avx512Vbmi}},
                                 "simd",
                                 {{"aesni", std::nullopt},
                                  {"SIMD", std::nullopt},
                                  {"aesni,scalar", TArmourPath::Scalar},
                                  {"avx2,vaes256", TArmourPath::Avx2},
                                  {"avx512,scalar", TArmourPath::Scalar}});
    EXPECT_EQ(kArmourPaths.size(), 3u);
}

} // namespace
} // namespace selvanor
