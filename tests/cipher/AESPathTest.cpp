// SPDX-License-Identifier: GPL-3.0-or-later
#include "cipher/AESPath.h"

#include "platform/system/PathFamilyChecks.h"

#include <gtest/gtest.h>

namespace selvanor {
namespace {

TEST(AESPath, WordsProcessorFeaturesAndForcing)
{
    const TCpuFeatures& cpu = CpuFeatures();
    CheckPathFamily<TAESPath>(SELVANOR_PATH_FAMILY_API(AES),
                              {{TAESPath::Reference, "reference", true},
                               {TAESPath::Bitsliced, "bitsliced", true},
                               {TAESPath::AesNi, "aesni", cpu.aesNi},
                               {TAESPath::Vaes256, "vaes256", cpu.vaes256},
                               {TAESPath::Vaes512, "vaes512", cpu.vaes512}},
                              "vaes",
                              {{"scalar", std::nullopt},
                               {"AESNI", std::nullopt},
                               {"aesni,scalar", TAESPath::AesNi},
                               {"avx2,vaes256,avx512", TAESPath::Vaes256},
                               {"aesni,reference", TAESPath::Reference}});
    EXPECT_EQ(kAESPaths.size(), 5u);
}

TEST(AESPath, EveryProcessorHasAConstantTimePath)
{
    EXPECT_TRUE(AESPathAvailable(TAESPath::Bitsliced));
    EXPECT_EQ(FastestAESPathUpTo(TAESPath::Bitsliced), TAESPath::Bitsliced);
    EXPECT_NE(FastestAESPathUpTo(TAESPath::Vaes512), TAESPath::Reference);
}

} // namespace
} // namespace selvanor
