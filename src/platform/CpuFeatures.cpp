#include "platform/CpuFeatures.h"

#if defined(__x86_64__)
#include <cpuid.h>
#include <cstdint>
#endif

namespace selvanor {

namespace {

#if defined(__x86_64__)

// XCR0: which register states the operating system saves on a context switch.
std::uint64_t ReadXcr0()
{
    std::uint32_t low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return static_cast<std::uint64_t>(high) << 32 | low;
}

TCpuFeatures Detect()
{
    TCpuFeatures features;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0)
        return features;
    const bool sse41 = (ecx & bit_SSE4_1) != 0;
    const bool aes = (ecx & bit_AES) != 0;
    const bool osxsave = (ecx & bit_OSXSAVE) != 0;
    const bool avx = (ecx & bit_AVX) != 0;
    features.aesNi = aes && sse41;

    if (!osxsave || !avx)
        return features;
    const std::uint64_t xcr0 = ReadXcr0();
    const bool ymmSaved = (xcr0 & 0x6) == 0x6;   // SSE and AVX state
    const bool zmmSaved = (xcr0 & 0xE6) == 0xE6; // and the opmask and upper ZMM state
    if (!ymmSaved || __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0)
        return features;

    features.avx2 = (ebx & bit_AVX2) != 0;
    const bool vaes = (ecx & bit_VAES) != 0;
    features.vaes256 = features.avx2 && vaes && aes;
    features.avx512 = zmmSaved && (ebx & bit_AVX512F) != 0 && (ebx & bit_AVX512BW) != 0 &&
                      (ebx & bit_AVX512VL) != 0;
    features.avx512Vbmi = features.avx512 && (ecx & bit_AVX512VBMI) != 0;
    features.vaes512 = features.avx512 && features.vaes256;
    return features;
}

#else

TCpuFeatures Detect()
{
    return TCpuFeatures();
}

#endif

} // namespace

const TCpuFeatures& CpuFeatures()
{
    static const TCpuFeatures features = Detect();
    return features;
}

} // namespace selvanor
