// SPDX-License-Identifier: GPL-3.0-or-later
// What the processor offers for the accelerated cipher and armour paths, asked once with cpuid.
#pragma once

namespace selvanor {

struct TCpuFeatures
{
    bool simd128 = false;    // 128-bit vectors: SSE2 on x86-64, NEON on ARM64, WebAssembly SIMD128
    bool ssse3 = false;      // SSSE3's byte shuffle on x86-64
    bool aesNi = false;      // AES-NI with SSE4.1
    bool avx2 = false;       // AVX2, with the operating system saving the YMM registers
    bool vaes256 = false;    // VAES on YMM registers (with AVX2)
    bool avx512 = false;     // AVX-512 F, BW and VL, with the OS saving the ZMM registers
    bool avx512Vbmi = false; // AVX-512 VBMI on top of avx512
    bool vaes512 = false;    // VAES on ZMM registers (with avx512)
};

// On processors other than x86-64, all false but simd128 where the build has 128-bit vectors.
const TCpuFeatures& CpuFeatures();

} // namespace selvanor
