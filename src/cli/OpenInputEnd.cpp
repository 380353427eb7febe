// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OpenInputEnd.h"

#include "sealing/Base64.h"

namespace selvanor::cli {

std::size_t OpenInputEnd(std::string_view input, std::size_t from)
{
    return from + Base64TextEnd(input.substr(from));
}

} // namespace selvanor::cli
