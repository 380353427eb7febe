// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OpenInputEnd.h"

namespace selvanor::cli {

namespace {

// What Base64DecodeTo takes: the standard alphabet, its padding and white space.
constexpr bool MayBeArmour(unsigned char c)
{
    const auto lower = static_cast<unsigned char>(c | 0x20);
    return static_cast<unsigned char>(lower - 'a') < 26 ||
           static_cast<unsigned char>(c - '0') < 10 || c == '+' || c == '/' || c == '=' ||
           c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Looked at 64 bytes at a time without a branch per byte, which the compiler turns into vector
// code: the check costs little beside the read of a large armour.
constexpr std::size_t kBlockBytes = 64;

} // namespace

std::size_t OpenInputEnd(std::string_view input, std::size_t from)
{
    std::size_t i = from;
    for (; i + kBlockBytes <= input.size(); i += kBlockBytes) {
        unsigned char stranger = 0;
        for (std::size_t j = 0; j < kBlockBytes; ++j)
            stranger |=
                static_cast<unsigned char>(!MayBeArmour(static_cast<unsigned char>(input[i + j])));
        if (stranger != 0)
            break;
    }
    for (; i < input.size(); ++i) {
        if (!MayBeArmour(static_cast<unsigned char>(input[i])))
            return i;
    }
    return input.size();
}

} // namespace selvanor::cli
