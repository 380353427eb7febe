// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/CpuFeatures.h"

#include "platform/system/Compiler.h"

#include <cstdint>

namespace selvanor {

namespace {

#if SELVANOR_X86_64

// The feature bits of cpuid leaf 1 (ECX) and leaf 7, subleaf 0 (EBX, ECX), as the processor
// manuals number them.
constexpr std::uint32_t kSsse3 = 1u << 9, kSse41 = 1u << 19, kAes = 1u << 25, kOsxsave = 1u << 27,
                        kAvx = 1u << 28;
constexpr std::uint32_t kAvx2 = 1u << 5, kAvx512F = 1u << 16, kAvx512Bw = 1u << 30,
                        kAvx512Vl = 1u << 31;
constexpr std::uint32_t kAvx512Vbmi = 1u << 1, kVaes = 1u << 9;
#if !SELVANOR_MSVC
static_assert(kSsse3 == bit_SSSE3 && kSse41 == bit_SSE4_1 && kAes == bit_AES &&
              kOsxsave == bit_OSXSAVE && kAvx == bit_AVX);
static_assert(kAvx2 == bit_AVX2 && kAvx512F == bit_AVX512F && kAvx512Bw == bit_AVX512BW &&
              kAvx512Vl == bit_AVX512VL && kAvx512Vbmi == bit_AVX512VBMI && kVaes == bit_VAES);
#endif

TCpuFeatures Detect()
{
    TCpuFeatures features;
    features.simd128 = true; // SSE2 is part of x86-64
    TCpuIdRegisters leaf1;
    if (!CpuId(1, 0, leaf1))
        return features;
    features.ssse3 = (leaf1.ecx & kSsse3) != 0;
    const bool sse41 = (leaf1.ecx & kSse41) != 0;
    const bool aes = (leaf1.ecx & kAes) != 0;
    const bool osxsave = (leaf1.ecx & kOsxsave) != 0;
    const bool avx = (leaf1.ecx & kAvx) != 0;
    features.aesNi = aes && sse41;

    if (!osxsave || !avx)
        return features;
    const std::uint64_t xcr0 = ReadXcr0();
    const bool ymmSaved = (xcr0 & 0x6) == 0x6;   // SSE and AVX state
    const bool zmmSaved = (xcr0 & 0xE6) == 0xE6; // and the opmask and upper ZMM state
    TCpuIdRegisters leaf7;
    if (!ymmSaved || !CpuId(7, 0, leaf7))
        return features;

    features.avx2 = (leaf7.ebx & kAvx2) != 0;
    const bool vaes = (leaf7.ecx & kVaes) != 0;
    features.vaes256 = features.avx2 && vaes && aes;
    features.avx512 = zmmSaved && (leaf7.ebx & kAvx512F) != 0 && (leaf7.ebx & kAvx512Bw) != 0 &&
                      (leaf7.ebx & kAvx512Vl) != 0;
    features.avx512Vbmi = features.avx512 && (leaf7.ecx & kAvx512Vbmi) != 0;
    features.vaes512 = features.avx512 && features.vaes256;
    return features;
}

#else

TCpuFeatures Detect()
{
    TCpuFeatures features;
    features.simd128 = SELVANOR_ARM64 || SELVANOR_WASM_SIMD128;
    return features;
}

#endif

} // namespace

const TCpuFeatures& CpuFeatures()
{
    static const TCpuFeatures features = Detect();
    return features;
}

} // namespace selvanor
