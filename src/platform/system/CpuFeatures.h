// SPDX-License-Identifier: GPL-3.0-or-later
// What the processor offers for the accelerated cipher and armour paths, asked once with cpuid.
#pragma once

namespace selvanor {

struct TCpuFeatures
{
    bool aesNi = false;      // AES-NI with SSE4.1
    bool avx2 = false;       // AVX2, with the operating system saving the YMM registers
    bool vaes256 = false;    // VAES on YMM registers (with AVX2)
    bool avx512 = false;     // AVX-512 F, BW and VL, with the OS saving the ZMM registers
    bool avx512Vbmi = false; // AVX-512 VBMI on top of avx512
    bool vaes512 = false;    // VAES on ZMM registers (with avx512)
};

// All false on processors other than x86-64.
const TCpuFeatures& CpuFeatures();

} // namespace selvanor
