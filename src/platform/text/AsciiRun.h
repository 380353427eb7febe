// SPDX-License-Identifier: GPL-3.0-or-later
// How far a text runs in plain ASCII: the conversions between the page's UTF-8 and the core's
// Windows-1252 copy such runs whole and look at the other characters one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace selvanor {

// The length of the run at the start of text of bytes below 0x80 other than stop (an ASCII
// byte). Eight bytes are tested at a time, as one 64-bit word.
inline std::size_t AsciiRun(std::string_view text, char stop)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    const std::uint64_t stops = kOnes * static_cast<std::uint8_t>(stop);
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        // Non-zero exactly when a byte has its top bit set or equals stop (a byte of
        // word ^ stops is zero).
        const std::uint64_t matched = word ^ stops;
        if (((word | ((matched - kOnes) & ~matched)) & kHighBits) != 0)
            break;
    }
    while (i < text.size() && static_cast<std::uint8_t>(text[i]) < 0x80 && text[i] != stop)
        ++i;
    return i;
}

} // namespace selvanor
