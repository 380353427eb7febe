// SPDX-License-Identifier: GPL-3.0-or-later
#include "cipher/AESPath.h"

#include "platform/system/PathFamilyChecks.h"

#include <gtest/gtest.h>

namespace selvanor {
namespace {

TEST(AESPath, WordsProcessorFeaturesAndForcing)
{
    const TCpuFeatures& cpu = CpuFeatures();
    CheckPathFamily<TAESPath>({AESPathName, AESPathAvailable, FastestAESPathUpTo, AESPathNamedIn,
                               ActiveAESPath, ForceAESPath, ResetAESPath},
                              {{TAESPath::Reference, "reference", true},
                               {TAESPath::Bitsliced, "bitsliced", true},
                               {TAESPath::Vector, "vector", cpu.simd128},
                               {TAESPath::Ssse3, "ssse3", cpu.ssse3},
                               {TAESPath::AesNi, "aesni", cpu.aesNi},
                               {TAESPath::Vaes256, "vaes256", cpu.vaes256},
                               {TAESPath::Vaes512, "vaes512", cpu.vaes512}},
                              "vaes",
                              {{"scalar", std::nullopt},
                               {"AESNI", std::nullopt},
                               {"aesni,scalar", TAESPath::AesNi},
                               {"avx2,vaes256,avx512", TAESPath::Vaes256},
                               {"aesni,reference", TAESPath::Reference},
                               {"vector", TAESPath::Vector},
                               // The armour's word for its fastest path names no cipher path.
                               {"simd", std::nullopt},
                               {"scalar,ssse3", TAESPath::Ssse3}});
    EXPECT_EQ(kAESPaths.size(), 7u);
}

TEST(AESPath, EveryProcessorHasAConstantTimePath)
{
    EXPECT_TRUE(AESPathAvailable(TAESPath::Bitsliced));
    EXPECT_EQ(FastestAESPathUpTo(TAESPath::Bitsliced), TAESPath::Bitsliced);
    EXPECT_NE(FastestAESPathUpTo(TAESPath::Vaes512), TAESPath::Reference);
    // Without AES instructions, a processor with 128-bit vectors runs the vector path.
    if (CpuFeatures().simd128) {
        EXPECT_TRUE(AESPathAvailable(TAESPath::Vector));
        EXPECT_EQ(FastestAESPathUpTo(TAESPath::Ssse3),
                  CpuFeatures().ssse3 ? TAESPath::Ssse3 : TAESPath::Vector);
    }
}

} // namespace
} // namespace selvanor
