// SPDX-License-Identifier: GPL-3.0-or-later
#include "cipher/AESBulk.h"

#include "cipher/AESBitsliced.h"
#include "cipher/AESNI.h"
#include "cipher/AESPath.h"
#include "cipher/AESVector.h"
#include "cipher/VAES.h"
#include "platform/system/SecureWipe.h"

#include <cstring>

namespace selvanor {

namespace {

// The reference path: one block at a time through the routines that define the cipher.
template <void (*Transform)(TAESBlock&, const TAESExpandedKey&)>
void TransformBlocksReference(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                              const TAESExpandedKey& schedule)
{
    // Each block is copied here, transformed in place and then written, so its input has been read
    // in full before out changes. It holds plaintext or cipher state, hence the wipe when the
    // function leaves.
    TAESBlock block;
    TWipeOnExit wipeBlock(block);
    for (std::size_t i = 0; i < blocks; ++i) {
        std::memcpy(block.data(), in + 16 * i, 16);
        Transform(block, schedule);
        std::memcpy(out + 16 * i, block.data(), 16);
    }
}

using TBlocksRoutine = void (*)(const std::uint8_t*, std::uint8_t*, std::size_t,
                                const TAESExpandedKey&);

// Turns a path into the routine that encrypts whole blocks on it. Cases for vector and x86-64
// routines exist only in builds that have them; Reference, and any path without a case in this
// build, falls to the default, which gives the same bytes through table lookups.
TBlocksRoutine EncryptRoutine(TAESPath path)
{
    switch (path) {
    case TAESPath::Bitsliced:
        return EncryptAESBlocksBitsliced;
#if SELVANOR_AES_VECTOR
    case TAESPath::Vector:
        return EncryptAESBlocksVector;
#endif
#if SELVANOR_X86_64
    case TAESPath::Ssse3:
        return EncryptAESBlocksSsse3;
    case TAESPath::AesNi:
        return EncryptAESBlocksAesNi;
    case TAESPath::Vaes256:
        return EncryptAESBlocksVaes256;
    case TAESPath::Vaes512:
        return EncryptAESBlocksVaes512;
#endif
    default:
        return TransformBlocksReference<EncryptAESBlock>;
    }
}

// The cases must stay in step with EncryptRoutine. A path left out here would still decrypt
// correctly through the default, but by the reference routines, which are not constant-time.
TBlocksRoutine DecryptRoutine(TAESPath path)
{
    switch (path) {
    case TAESPath::Bitsliced:
        return DecryptAESBlocksBitsliced;
#if SELVANOR_AES_VECTOR
    case TAESPath::Vector:
        return DecryptAESBlocksVector;
#endif
#if SELVANOR_X86_64
    case TAESPath::Ssse3:
        return DecryptAESBlocksSsse3;
    case TAESPath::AesNi:
        return DecryptAESBlocksAesNi;
    case TAESPath::Vaes256:
        return DecryptAESBlocksVaes256;
    case TAESPath::Vaes512:
        return DecryptAESBlocksVaes512;
#endif
    default:
        return TransformBlocksReference<DecryptAESBlock>;
    }
}

// Runs the whole blocks in one call and a partial last block in a second. With 40 bytes, whole is
// 2 and rest is 8: 32 bytes go straight through, then 8 bytes and 8 zeros form a third block, and
// 48 bytes are written.
void TransformBytes(TBlocksRoutine transform, const void* in, std::size_t bytes, void* out,
                    const TAESExpandedKey& schedule)
{
    const auto* from = static_cast<const std::uint8_t*>(in);
    auto* to = static_cast<std::uint8_t*>(out);
    const std::size_t whole = bytes / 16;
    transform(from, to, whole, schedule);
    const std::size_t rest = bytes % 16;
    // A length that is a multiple of 16 gets no extra block, and zero bytes write nothing. The
    // output therefore does not record the input's exact length.
    if (rest == 0)
        return;
    // The last piece is taken aside before out is written: out may lie over it.
    TAESBlock last{};
    TWipeOnExit wipeLast(last);
    // Reading the tail after the whole blocks were written works because out starts at or before
    // in, so those writes end no later than where the tail begins.
    std::memcpy(last.data(), from + 16 * whole, rest);
    transform(last.data(), last.data(), 1, schedule);
    // All 16 bytes are stored, so out needs room for up to 15 bytes more than the input.
    std::memcpy(to + 16 * whole, last.data(), 16);
}

} // namespace

void ExpandAESKeyOnActivePath(TAESExpandedKey& schedule, const TAESKey& key)
{
    // Both branches produce the same words, so the choice affects only how the key is handled, not
    // which path can use the schedule.
    if (ActiveAESPath() == TAESPath::Reference)
        ExpandAESKey(schedule, key);
    else
        ExpandAESKeyBitsliced(schedule, key);
}

void EncryptAESBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                      const TAESExpandedKey& schedule)
{
    // The path is looked up on each call, and routines such as the bitsliced one convert the round
    // keys each time, so one long run costs less than many short ones.
    EncryptRoutine(ActiveAESPath())(in, out, blocks, schedule);
}

void DecryptAESBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t blocks,
                      const TAESExpandedKey& schedule)
{
    DecryptRoutine(ActiveAESPath())(in, out, blocks, schedule);
}

void EncryptAESBytes(const void* in, std::size_t bytes, void* out, const TAESExpandedKey& schedule)
{
    TransformBytes(EncryptRoutine(ActiveAESPath()), in, bytes, out, schedule);
}

void DecryptAESBytes(const void* in, std::size_t bytes, void* out, const TAESExpandedKey& schedule)
{
    TransformBytes(DecryptRoutine(ActiveAESPath()), in, bytes, out, schedule);
}

} // namespace selvanor
