// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/Base64Scalar.h"

#include "sealing/Base64Decoding.h"
#include "sealing/Base64Tables.h"

#include <cstring>

namespace selvanor::base64 {

namespace {

inline std::uint64_t LoadBigEndian64(const std::uint8_t* p)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

// The four characters of a 24-bit group: two lookups of 12 bits, each stored as it is.
inline void PutGroup(std::uint32_t group, char* out)
{
    std::memcpy(out, kCharPairs[group >> 12].data(), 2);
    std::memcpy(out + 2, kCharPairs[group & 0xFFF].data(), 2);
}

// One group: three bytes as four characters.
inline void EncodeGroup(const std::uint8_t* in, char* out)
{
    PutGroup(std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2], out);
}

// Twelve bytes, read as two overlapping words of eight, as sixteen characters.
inline void EncodeTwelve(const std::uint8_t* in, char* out)
{
    const std::uint64_t first = LoadBigEndian64(in);
    const std::uint64_t last = LoadBigEndian64(in + 4);
    PutGroup(static_cast<std::uint32_t>(first >> 40), out);
    PutGroup(static_cast<std::uint32_t>(first >> 16) & 0xFFFFFF, out + 4);
    PutGroup(static_cast<std::uint32_t>(last >> 24) & 0xFFFFFF, out + 8);
    PutGroup(static_cast<std::uint32_t>(last) & 0xFFFFFF, out + 12);
}

} // namespace

char* EncodeLinesScalar(const std::uint8_t* in, std::size_t lines, char* out)
{
    for (std::size_t line = 0; line < lines; ++line) {
        for (std::size_t step = 0; step < kLineBytes / 12; ++step)
            EncodeTwelve(in + 12 * step, out + 16 * step);
        out[kLineChars] = '\r';
        out[kLineChars + 1] = '\n';
        in += kLineBytes;
        out += kLineWithBreak;
    }
    return out;
}

char* EncodeLastLine(const std::uint8_t* in, std::size_t bytes, char* out)
{
    if (bytes == 0)
        return out;
    std::size_t i = 0;
    for (; i + 3 <= bytes; i += 3, out += 4)
        EncodeGroup(in + i, out);
    if (bytes - i == 1) {
        out[0] = kAlphabet[in[i] >> 2];
        out[1] = kAlphabet[(in[i] & 3) << 4];
        out[2] = out[3] = '=';
        out += 4;
    } else if (bytes - i == 2) {
        out[0] = kAlphabet[in[i] >> 2];
        out[1] = kAlphabet[(in[i] & 3) << 4 | in[i + 1] >> 4];
        out[2] = kAlphabet[(in[i + 1] & 15) << 2];
        out[3] = '=';
        out += 4;
    }
    out[0] = '\r';
    out[1] = '\n';
    return out + 2;
}

std::optional<std::size_t> DecodeScalar(std::string_view text, std::uint8_t* out)
{
    return DecodeWith<TNoWindow>(text, out);
}

namespace {

#ifdef __GNUC__
// A byte at a time, the table runs at about 0.8 GB/s, which a reader looking at all it reads
// would feel; these vectors run at about 8 GB/s.
using TChars = std::uint8_t __attribute__((vector_size(16)));
using TSignedChars = std::int8_t __attribute__((vector_size(16)));

// Each byte of x in [first, first + count): the range moved (with unsigned wrap-around) to start
// at -128, so that one signed comparison tells it.
inline TSignedChars InRange(TChars x, int first, int count)
{
    const TChars moved = x + static_cast<std::uint8_t>(128 - first);
    // A copy rather than std::bit_cast, which emscripten's C++ library does not have yet.
    TSignedChars signedMoved;
    std::memcpy(&signedMoved, &moved, sizeof moved);
    return signedMoved < static_cast<std::int8_t>(count - 128);
}

// All ones for the bytes the table does not mark kInvalid. "+" and "/" differ in one bit, and so
// do tab and LF, next to each other.
inline TSignedChars Taken(const char* in)
{
    TChars c;
    std::memcpy(&c, in, sizeof c);
    return InRange(c | 0x20, 'a', 26) | InRange(c, '0', 10) | ((c | 4) == '/') | (c == '=') |
           (c == ' ') | InRange(c, '\t', 2) | (c == '\r');
}

inline bool AllTaken(const char* in)
{
    const TSignedChars all = Taken(in) & Taken(in + 16) & Taken(in + 32) & Taken(in + 48);
    std::uint64_t halves[2];
    std::memcpy(halves, &all, sizeof halves);
    return (halves[0] & halves[1]) == ~std::uint64_t{0};
}
#endif

} // namespace

std::size_t TextEndScalar(std::string_view text)
{
    std::size_t i = 0;
#ifdef __GNUC__
    while (i + 64 <= text.size() && AllTaken(text.data() + i))
        i += 64;
#endif
    while (i < text.size() && kDecodeTable[static_cast<unsigned char>(text[i])] != kInvalid)
        ++i;
    return i;
}

} // namespace selvanor::base64
