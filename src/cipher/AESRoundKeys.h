// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule's round keys in the form the AES instructions take them.
//
// Constant-time: byte moves and the AESIMC instruction only.
#pragma once

#include "cipher/AES.h"
#include "platform/system/Compiler.h"

#if SELVANOR_X86_64
#include <immintrin.h>

namespace selvanor {

// Fifteen round keys, each the 16 bytes it is XORed into (byte index = row + 4 * column), in
// the order the rounds use them. Wipe it after use.
struct TAESRoundKeys
{
    __m128i round[15];
};

// Round r of the schedule: AddRoundKey XORs bits 31..24 of w[4r + c] into row 0 of column c,
// so each little-endian word is byte-reversed into place.
SELVANOR_TARGET("sse4.1") inline __m128i LoadRoundKey(const TAESExpandedKey& w, int r)
{
    const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w.data() + 4 * r));
    return _mm_shuffle_epi8(words,
                            _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12));
}

SELVANOR_TARGET("sse4.1")
inline void EncryptionRoundKeys(const TAESExpandedKey& w, TAESRoundKeys& keys)
{
    for (int r = 0; r <= 14; ++r)
        keys.round[r] = LoadRoundKey(w, r);
}

// The equivalent inverse cipher's keys for AESDEC: the same schedule backwards, with
// InvMixColumns applied to the inner rounds. The blocks come out exactly as DecryptAESBlock's.
SELVANOR_TARGET("aes,sse4.1")
inline void DecryptionRoundKeys(const TAESExpandedKey& w, TAESRoundKeys& keys)
{
    keys.round[0] = LoadRoundKey(w, 14);
    for (int r = 1; r <= 13; ++r)
        keys.round[r] = _mm_aesimc_si128(LoadRoundKey(w, 14 - r));
    keys.round[14] = LoadRoundKey(w, 0);
}

} // namespace selvanor

#endif
