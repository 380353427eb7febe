// SPDX-License-Identifier: GPL-3.0-or-later
// AES-256 on the AES-NI instructions of x86-64 processors (see AESPath.h for when it runs).
//
// Constant-time: the rounds are single instructions, with no lookups or branches that depend on
// the key or the data. The reference path in AES.h is not constant-time.
#pragma once

#include "cipher/AES.h"
#include "platform/system/Compiler.h"

#include <cstddef>
#include <cstdint>

namespace selvanor {

#if SELVANOR_X86_64

// Blocks of 16 bytes from in to out, eight at a time. out may be in, or lie before it in the
// same buffer. Only for processors with AES-NI and SSE4.1.
void EncryptAESBlocksAesNi(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                           const TAESExpandedKey& schedule);
void DecryptAESBlocksAesNi(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                           const TAESExpandedKey& schedule);

#endif

} // namespace selvanor
