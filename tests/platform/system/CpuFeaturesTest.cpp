// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/CpuFeatures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace selvanor {
namespace {

// The "flags" of the first processor in /proc/cpuinfo: what the kernel found and enabled.
std::set<std::string> KernelCpuFlags()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::set<std::string> flags;
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("flags", 0) == 0) {
            std::istringstream words(line.substr(line.find(':') + 1));
            for (std::string word; words >> word;)
                flags.insert(word);
            break;
        }
    }
    return flags;
}

TEST(CpuFeatures, AgreeWithTheKernel)
{
#if !defined(__x86_64__) || !defined(__linux__)
    GTEST_SKIP() << "the kernel's view is read from /proc/cpuinfo on x86-64 Linux";
#endif
    const std::set<std::string> flags = KernelCpuFlags();
    if (flags.empty())
        GTEST_SKIP() << "no /proc/cpuinfo";
    auto has = [&](const char* flag) { return flags.count(flag) != 0; };
    const TCpuFeatures& cpu = CpuFeatures();
    const bool avx512 = has("avx512f") && has("avx512bw") && has("avx512vl");
    EXPECT_EQ(cpu.aesNi, has("aes") && has("sse4_1"));
    EXPECT_EQ(cpu.avx2, has("avx2"));
    EXPECT_EQ(cpu.vaes256, has("vaes") && has("avx2") && has("aes"));
    EXPECT_EQ(cpu.avx512, avx512);
    EXPECT_EQ(cpu.avx512Vbmi, avx512 && has("avx512vbmi"));
    EXPECT_EQ(cpu.vaes512, avx512 && has("vaes") && has("aes"));
}

} // namespace
} // namespace selvanor
