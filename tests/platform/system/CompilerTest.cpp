// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/Compiler.h"

#include <gtest/gtest.h>

namespace selvanor {
namespace {

TEST(Compiler, ByteSwap64ReversesTheBytes)
{
    EXPECT_EQ(ByteSwap64(0x0102030405060708u), 0x0807060504030201u);
    EXPECT_EQ(ByteSwap64(0xFF00000000000000u), 0x00000000000000FFu);
    EXPECT_EQ(ByteSwap64(0), 0u);
}

// A wrong test would quietly leave every hardware path out of an x86-64 build.
TEST(Compiler, X86_64IsRecognised)
{
#if defined(__x86_64__) || defined(_M_X64)
    EXPECT_EQ(SELVANOR_X86_64, 1);
#else
    EXPECT_EQ(SELVANOR_X86_64, 0);
#endif
}

#if SELVANOR_X86_64
TEST(Compiler, CpuIdAnswersOnlyTheLeavesTheProcessorHas)
{
    TCpuIdRegisters leaf0;
    ASSERT_TRUE(CpuId(0, 0, leaf0));
    EXPECT_GE(leaf0.eax, 1u); // the highest basic leaf; every x86-64 processor has leaf 1
    EXPECT_NE(leaf0.ebx, 0u); // the vendor's name

    TCpuIdRegisters beyond{1, 2, 3, 4};
    EXPECT_FALSE(CpuId(leaf0.eax + 1, 0, beyond));
    EXPECT_EQ(beyond.eax | beyond.ebx | beyond.ecx | beyond.edx, 0u);
}
#endif

} // namespace
} // namespace selvanor
