#include "sealing/Base64Scalar.h"

#include "sealing/Base64Decoding.h"
#include "sealing/Base64Tables.h"

#include <cstring>

namespace selvanor::base64 {

namespace {

inline std::uint32_t LoadBigEndian32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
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

// Twelve bytes, read as three words, as sixteen characters.
inline void EncodeTwelve(const std::uint8_t* in, char* out)
{
    const std::uint32_t w0 = LoadBigEndian32(in);
    const std::uint32_t w1 = LoadBigEndian32(in + 4);
    const std::uint32_t w2 = LoadBigEndian32(in + 8);
    PutGroup(w0 >> 8, out);
    PutGroup((w0 << 16 | w1 >> 16) & 0xFFFFFF, out + 4);
    PutGroup((w1 << 8 | w2 >> 24) & 0xFFFFFF, out + 8);
    PutGroup(w2 & 0xFFFFFF, out + 12);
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

} // namespace selvanor::base64
