// SPDX-License-Identifier: GPL-3.0-or-later
// The vector steps follow W. Mula and D. Lemire, "Base64 encoding and decoding at almost the speed
// of a memory copy" (Software: Practice and Experience, 2020): byte permutes as 64- and 128-entry
// lookup tables, and a multishift that cuts the sextets out of each group.
#include "sealing/Base64Avx512.h"

#if SELVANOR_X86_64

#include "sealing/Base64Decoding.h"
#include "sealing/Base64Tables.h"

#include <immintrin.h>

#define SELVANOR_AVX512 SELVANOR_TARGET("avx2,avx512f,avx512bw,avx512vl,avx512vbmi")

namespace selvanor::base64 {

namespace {

constexpr __mmask64 kLineBytesMask = (__mmask64{1} << kLineBytes) - 1;
// The zero-masked forms of the byte permutes run as the plain ones under a full mask; GCC 12
// warns that the plain ones read an undefined vector (its bug 105593).
constexpr __mmask64 kAllBytes = ~__mmask64{0};

// The 128 ASCII characters as sextets, 0x80 for those outside the alphabet.
struct TAsciiSextets
{
    std::uint8_t low[64];
    std::uint8_t high[64];
};

constexpr TAsciiSextets MakeAsciiSextets()
{
    TAsciiSextets table{};
    for (std::size_t c = 0; c < 128; ++c) {
        const std::uint8_t v = kDecodeTable[c];
        (c < 64 ? table.low[c] : table.high[c - 64]) = v < 64 ? v : 0x80;
    }
    return table;
}

constexpr TAsciiSextets kAsciiSextets = MakeAsciiSextets();

SELVANOR_AVX512 inline __m512i EncodeLine(const std::uint8_t* in)
{
    const __m512i bytes = _mm512_maskz_loadu_epi8(kLineBytesMask, in);
    // Each 32-bit lane gets bytes (b1, b0, b2, b1) of its group.
    const __m512i spread = _mm512_maskz_permutexvar_epi8(
        kAllBytes,
        _mm512_setr_epi32(0x01020001, 0x04050304, 0x07080607, 0x0A0B090A, 0x0D0E0C0D, 0x10110F10,
                          0x13141213, 0x16171516, 0x191A1819, 0x1C1D1B1C, 0x1F201E1F, 0x22232122,
                          0x25262425, 0x28292728, 0x2B2C2A2B, 0x2E2F2D2E),
        bytes);
    // The bit offsets of the four sextets within each lane: 10, 4, 22, 16.
    const __m512i sextets = _mm512_maskz_multishift_epi64_epi8(
        kAllBytes, _mm512_set1_epi64(0x3036242A1016040A), spread);
    return _mm512_maskz_permutexvar_epi8(kAllBytes, sextets, _mm512_loadu_si512(kAlphabet));
}

// 64 characters to 48 bytes when all are in the alphabet.
struct TAvx512Window
{
    static constexpr std::size_t kChars = 64;

    SELVANOR_AVX512 static bool Decode(const char* in, std::uint8_t* out)
    {
        const __m512i chars = _mm512_loadu_si512(in);
        const __m512i sextets = _mm512_permutex2var_epi8(
            _mm512_loadu_si512(kAsciiSextets.low), chars, _mm512_loadu_si512(kAsciiSextets.high));
        // Bit 7 marks a character outside the alphabet, in the table or in the character itself.
        if (_mm512_movepi8_mask(_mm512_or_si512(sextets, chars)) != 0)
            return false;

        const __m512i pairs = _mm512_maddubs_epi16(sextets, _mm512_set1_epi32(0x01400140));
        const __m512i groups = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00011000));
        // The three bytes of each 24-bit group, most significant first, packed together.
        const __m512i packed = _mm512_maskz_permutexvar_epi8(
            kAllBytes,
            _mm512_setr_epi32(0x06000102, 0x090A0405, 0x0C0D0E08, 0x16101112, 0x191A1415,
                              0x1C1D1E18, 0x26202122, 0x292A2425, 0x2C2D2E28, 0x36303132,
                              0x393A3435, 0x3C3D3E38, 0, 0, 0, 0),
            groups);
        _mm512_mask_storeu_epi8(out, kLineBytesMask, packed);
        return true;
    }
};

} // namespace

SELVANOR_AVX512 char* EncodeLinesAvx512(const std::uint8_t* in, std::size_t lines, char* out)
{
    for (std::size_t line = 0; line < lines; ++line) {
        _mm512_storeu_si512(out, EncodeLine(in));
        out[kLineChars] = '\r';
        out[kLineChars + 1] = '\n';
        in += kLineBytes;
        out += kLineWithBreak;
    }
    return out;
}

SELVANOR_AVX512 std::optional<std::size_t> DecodeAvx512(std::string_view text, std::uint8_t* out)
{
    return DecodeWith<TAvx512Window>(text, out);
}

} // namespace selvanor::base64

#endif
