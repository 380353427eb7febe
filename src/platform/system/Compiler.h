// SPDX-License-Identifier: GPL-3.0-or-later
// What differs between the compilers that build the core (GCC and Clang, also as mingw-w64 and
// clang-cl, and MSVC), in one place: the x86-64 test, the per-function instruction sets, forced
// inlining and its opposite, the byte swap, and cpuid with xgetbv.
#pragma once

#include <cstdint>

// MSVC proper; clang-cl defines _MSC_VER too but takes the GCC attributes and builtins.
#if defined(_MSC_VER) && !defined(__clang__)
#define SELVANOR_MSVC 1
#else
#define SELVANOR_MSVC 0
#endif

// x86-64 code: __x86_64__ for GCC and Clang, _M_X64 for MSVC (whose ARM64EC builds define it
// too, for ARM code).
#if defined(__x86_64__) || (defined(_M_X64) && !defined(_M_ARM64EC))
#define SELVANOR_X86_64 1
#else
#define SELVANOR_X86_64 0
#endif

// 128-bit vectors the build can always use: SSE2 on every x86-64, NEON (Advanced SIMD) on every
// ARM64, and WebAssembly's SIMD128 when the module is compiled with it (-msimd128).
#if defined(__aarch64__) || defined(_M_ARM64)
#define SELVANOR_ARM64 1
#else
#define SELVANOR_ARM64 0
#endif
#if defined(__wasm_simd128__)
#define SELVANOR_WASM_SIMD128 1
#else
#define SELVANOR_WASM_SIMD128 0
#endif

#if SELVANOR_MSVC
#include <intrin.h>
#include <stdlib.h>
// MSVC compiles any instruction set's intrinsics anywhere; the caller checks the processor.
#define SELVANOR_TARGET(features)
#define SELVANOR_ALWAYS_INLINE __forceinline
#define SELVANOR_NOINLINE __declspec(noinline)
#else
// GCC and Clang compile a function for the instruction sets it names, whatever the build's
// baseline; the caller checks that the processor has them.
#define SELVANOR_TARGET(features) __attribute__((target(features)))
#define SELVANOR_ALWAYS_INLINE [[gnu::always_inline]] inline
#define SELVANOR_NOINLINE [[gnu::noinline]]
#if SELVANOR_X86_64
#include <cpuid.h>
#endif
#endif

namespace selvanor {

inline std::uint64_t ByteSwap64(std::uint64_t value)
{
#if SELVANOR_MSVC
    return _byteswap_uint64(value);
#else
    return __builtin_bswap64(value);
#endif
}

#if SELVANOR_X86_64

struct TCpuIdRegisters
{
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// cpuid for leaf and subleaf; false, with the registers zero, when the processor has no such leaf.
inline bool CpuId(std::uint32_t leaf, std::uint32_t subleaf, TCpuIdRegisters& out)
{
    out = TCpuIdRegisters();
#if SELVANOR_MSVC
    int registers[4] = {};
    __cpuid(registers, static_cast<int>(leaf & 0x80000000u));
    if (static_cast<std::uint32_t>(registers[0]) < leaf)
        return false;
    __cpuidex(registers, static_cast<int>(leaf), static_cast<int>(subleaf));
    out.eax = static_cast<std::uint32_t>(registers[0]);
    out.ebx = static_cast<std::uint32_t>(registers[1]);
    out.ecx = static_cast<std::uint32_t>(registers[2]);
    out.edx = static_cast<std::uint32_t>(registers[3]);
    return true;
#else
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid_count(leaf, subleaf, &eax, &ebx, &ecx, &edx) == 0)
        return false;
    out = {eax, ebx, ecx, edx};
    return true;
#endif
}

// XCR0: which register states the operating system saves on a context switch. Only where cpuid
// reports OSXSAVE.
inline std::uint64_t ReadXcr0()
{
#if SELVANOR_MSVC
    return _xgetbv(0);
#else
    std::uint32_t low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return static_cast<std::uint64_t>(high) << 32 | low;
#endif
}

#endif

} // namespace selvanor
