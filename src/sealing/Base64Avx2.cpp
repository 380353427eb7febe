// SPDX-License-Identifier: GPL-3.0-or-later
// The vector steps follow W. Mula and D. Lemire, "Faster Base64 Encoding and Decoding Using AVX2
// Instructions" (ACM TWEB, 2018): multiplies to move the sextets into bytes, and nibble lookups to
// classify and translate characters.
#include "sealing/Base64Avx2.h"

#if SELVANOR_X86_64

#include "sealing/Base64Decoding.h"
#include "sealing/Base64Scalar.h"
#include "sealing/Base64Tables.h"

#include <immintrin.h>

#define SELVANOR_AVX2 SELVANOR_TARGET("avx2")

namespace selvanor::base64 {

namespace {

// 24 bytes to 32 characters. The two 16-byte loads stay inside the 24 bytes: the upper one starts
// 8 bytes in and its first 4 bytes are skipped.
SELVANOR_AVX2 inline __m256i EncodeStep(const std::uint8_t* in)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    // Each 32-bit lane gets bytes (b1, b0, b2, b1) of its group.
    v = _mm256_shuffle_epi8(v,
                            _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10, 5,
                                             4, 6, 5, 8, 7, 9, 8, 11, 10, 12, 11, 14, 13, 15, 14));
    const __m256i sextets02 = _mm256_mulhi_epu16(_mm256_and_si256(v, _mm256_set1_epi32(0x0FC0FC00)),
                                                 _mm256_set1_epi32(0x04000040));
    const __m256i sextets13 = _mm256_mullo_epi16(_mm256_and_si256(v, _mm256_set1_epi32(0x003F03F0)),
                                                 _mm256_set1_epi32(0x01000010));
    const __m256i sextets = _mm256_or_si256(sextets02, sextets13);

    // Sextet ranges 0-25, 26-51, 52-61, 62, 63 each add their own offset to reach the character.
    __m256i range = _mm256_subs_epu8(sextets, _mm256_set1_epi8(51));
    const __m256i upper = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), sextets);
    range = _mm256_or_si256(range, _mm256_and_si256(upper, _mm256_set1_epi8(13)));
    const __m256i offsets =
        _mm256_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                         '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0,
                         'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                         '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    return _mm256_add_epi8(sextets, _mm256_shuffle_epi8(offsets, range));
}

// 32 characters to 24 bytes when all are in the alphabet.
struct TAvx2Window
{
    static constexpr std::size_t kChars = 32;

    SELVANOR_AVX2 static bool Decode(const char* in, std::uint8_t* out)
    {
        const __m256i chars = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        const __m256i nibbleMask = _mm256_set1_epi8(0x0F);
        const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(chars, 4), nibbleMask);
        const __m256i lowNibbles = _mm256_and_si256(chars, nibbleMask);
        // A character is outside the alphabet when the class bits of its two nibbles meet.
        const __m256i lowClasses =
            _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A,
                             0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                             0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
        const __m256i highClasses =
            _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                             0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                             0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
        if (!_mm256_testz_si256(_mm256_shuffle_epi8(lowClasses, lowNibbles),
                                _mm256_shuffle_epi8(highClasses, highNibbles)))
            return false;

        // Character to sextet: an offset per high nibble, with "/" moved to a slot of its own.
        const __m256i offsets =
            _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4,
                             -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
        const __m256i isSlash = _mm256_cmpeq_epi8(chars, _mm256_set1_epi8('/'));
        const __m256i sextets = _mm256_add_epi8(
            chars, _mm256_shuffle_epi8(offsets, _mm256_add_epi8(isSlash, highNibbles)));

        // Four sextets to 24 bits per lane, then the three bytes of each lane in order.
        const __m256i pairs = _mm256_maddubs_epi16(sextets, _mm256_set1_epi32(0x01400140));
        const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
        const __m256i packed = _mm256_permutevar8x32_epi32(
            _mm256_shuffle_epi8(groups, _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1,
                                                         -1, -1, -1, 2, 1, 0, 6, 5, 4, 10, 9, 8, 14,
                                                         13, 12, -1, -1, -1, -1)),
            _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm256_extracti128_si256(packed, 1));
        return true;
    }
};

} // namespace

SELVANOR_AVX2 char* EncodeLinesAvx2(const std::uint8_t* in, std::size_t lines, char* out)
{
    for (std::size_t line = 0; line < lines; ++line) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), EncodeStep(in));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32), EncodeStep(in + 24));
        out[kLineChars] = '\r';
        out[kLineChars + 1] = '\n';
        in += kLineBytes;
        out += kLineWithBreak;
    }
    return out;
}

SELVANOR_AVX2 std::optional<std::size_t> DecodeAvx2(std::string_view text, std::uint8_t* out)
{
    return DecodeWith<TAvx2Window>(text, out);
}

namespace {

// The class bit of each high nibble (0, 1 and 8 to F, 2, 3, 4 and 6, 5 and 7), and for each low
// nibble the classes it is no character of: the decoder's window's classes, with "=" and white
// space taken as well.
SELVANOR_AVX2 inline __m256i Strangers(const char* in)
{
    const __m256i nibbleMask = _mm256_set1_epi8(0x0F);
    const __m256i highClasses =
        _mm256_setr_epi8(0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x10, 0x20, 0x02, 0x02, 0x02, 0x02,
                         0x02, 0x02, 0x02, 0x02, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x10, 0x20,
                         0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02);
    const __m256i lowClasses =
        _mm256_setr_epi8(0x13, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x06, 0x0E, 0x2B,
                         0x2F, 0x26, 0x2F, 0x2B, 0x13, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
                         0x07, 0x06, 0x0E, 0x2B, 0x2F, 0x26, 0x2F, 0x2B);
    const __m256i chars = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(chars, 4), nibbleMask);
    const __m256i lowNibbles = _mm256_and_si256(chars, nibbleMask);
    return _mm256_and_si256(_mm256_shuffle_epi8(lowClasses, lowNibbles),
                            _mm256_shuffle_epi8(highClasses, highNibbles));
}

} // namespace

// 64 characters at a time; the portable path finds the byte in the last 64.
SELVANOR_AVX2 std::size_t TextEndAvx2(std::string_view text)
{
    std::size_t i = 0;
    for (; i + 64 <= text.size(); i += 64) {
        const __m256i strangers =
            _mm256_or_si256(Strangers(text.data() + i), Strangers(text.data() + i + 32));
        if (!_mm256_testz_si256(strangers, strangers))
            break;
    }
    return i + TextEndScalar(text.substr(i));
}

} // namespace selvanor::base64

#endif
