// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OpenInputEnd.h"

#include "sealing/Base64.h"
#include "sealing/age/AgeFormat.h"

namespace selvanor::cli {

namespace {

// Whether text starts with start, or may still once more of it has been read.
bool MayStartWith(std::string_view text, std::string_view start)
{
    return text.size() < start.size() ? start.starts_with(text) : text.starts_with(start);
}

} // namespace

std::size_t OpenInputEnd(std::string_view input, std::size_t from)
{
    // age's binary form may hold any byte: it is read whole, up to the size limit.
    if (MayStartWith(input, age::kIntroPrefix))
        return input.size();
    // age's armour holds the old armour's bytes and the dashes of its BEGIN and END lines.
    const std::size_t first = input.find_first_not_of(" \t\r\n");
    const bool ageArmour =
        first == std::string_view::npos || MayStartWith(input.substr(first), age::kArmourBegin);
    std::size_t end = from + Base64TextEnd(input.substr(from));
    while (ageArmour && end < input.size() && input[end] == '-')
        end += 1 + Base64TextEnd(input.substr(end + 1));
    return end;
}

} // namespace selvanor::cli
