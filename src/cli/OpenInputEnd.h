// SPDX-License-Identifier: GPL-3.0-or-later
// How much of its input `open` reads: up to the first byte that no message it opens can hold,
// so that a binary file or an endless stream of zeros is refused at its start, with the right
// reason and a few megabytes of memory, rather than read up to the size limit.
#pragma once

#include <cstddef>
#include <string_view>

namespace selvanor::cli {

// The offset of the first byte of input, at from or after it, that cannot be part of anything
// open accepts: of an armour, whose bytes are base64's alphabet, "=" and the white space the
// decoder skips (space, tab, CR, LF; Base64TextEnd), and for age's armour the dashes of its
// BEGIN and END lines too; any byte of age's binary form, which starts "age-encryption.org/".
// input.size() when every byte from from on may be. input is all that was read so far and from is
// where the last call stopped looking, so that a rule decided by the input's first bytes can look
// at them again on every call.
std::size_t OpenInputEnd(std::string_view input, std::size_t from);

} // namespace selvanor::cli
