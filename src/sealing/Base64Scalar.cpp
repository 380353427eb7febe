#include "sealing/Base64Scalar.h"

#include "sealing/Base64Decoding.h"
#include "sealing/Base64Tables.h"

namespace selvanor::base64 {

namespace {

// One group: three bytes as four characters, two table lookups of twelve bits each.
inline void EncodeGroup(const std::uint8_t* in, char* out)
{
    const std::uint32_t bits = std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
    const std::uint16_t high = kCharPairs[bits >> 12];
    const std::uint16_t low = kCharPairs[bits & 0xFFF];
    out[0] = static_cast<char>(high & 0xFF);
    out[1] = static_cast<char>(high >> 8);
    out[2] = static_cast<char>(low & 0xFF);
    out[3] = static_cast<char>(low >> 8);
}

} // namespace

char* EncodeLinesScalar(const std::uint8_t* in, std::size_t lines, char* out)
{
    for (std::size_t line = 0; line < lines; ++line) {
        for (std::size_t group = 0; group < kLineBytes / 3; ++group)
            EncodeGroup(in + 3 * group, out + 4 * group);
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
