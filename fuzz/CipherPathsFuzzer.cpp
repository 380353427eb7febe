// SPDX-License-Identifier: GPL-3.0-or-later
// Differential: every cipher path the processor has (bitsliced, AES-NI, VAES) against the
// reference routines, on fuzzed keys and data of any length, in both directions, and each
// path's key expansion against the reference schedule. The input is 32 key bytes, then
// the data.
#include "FuzzCheck.h"
#include "cipher/AES.h"
#include "cipher/AESBulk.h"
#include "cipher/AESPath.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace selvanor;

// The bytes the reference stream routine writes: each 16-byte piece, zero-filled, on its own.
std::vector<std::uint8_t> ReferenceBytes(bool encrypt, const std::uint8_t* data, std::size_t size,
                                         const TAESExpandedKey& schedule)
{
    std::vector<std::uint8_t> out(AESBlockBytes(size));
    for (std::size_t at = 0; at < size; at += 16) {
        TAESBlock block{};
        std::memcpy(block.data(), data + at, std::min<std::size_t>(16, size - at));
        if (encrypt)
            EncryptAESBlock(block, schedule);
        else
            DecryptAESBlock(block, schedule);
        std::memcpy(out.data() + at, block.data(), 16);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace selvanor::fuzz;
    if (size < 32)
        return 0;
    TAESKey key;
    std::memcpy(key.data(), data, 32);
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, key);
    const std::uint8_t* text = data + 32;
    const std::size_t bytes = size - 32;

    for (const bool encrypt : {true, false}) {
        const std::vector<std::uint8_t> expected = ReferenceBytes(encrypt, text, bytes, schedule);
        for (const TAESPath path : kAESPaths) {
            if (!ForceAESPath(path))
                continue;
            TAESExpandedKey ownSchedule;
            ExpandAESKeyOnActivePath(ownSchedule, key);
            FuzzCheck(ownSchedule == schedule, "every path expands the key as the reference does");
            std::vector<std::uint8_t> out(AESBlockBytes(bytes) + 1, 0xEE);
            if (encrypt)
                EncryptAESBytes(text, bytes, out.data(), schedule);
            else
                DecryptAESBytes(text, bytes, out.data(), schedule);
            FuzzCheck(std::equal(expected.begin(), expected.end(), out.begin()),
                      "every path writes the reference bytes");
            FuzzCheck(out.back() == 0xEE, "nothing is written past the last block");

            // In place, as opening deciphers its buffer.
            std::vector<std::uint8_t> inPlace(AESBlockBytes(bytes), 0);
            std::copy(text, text + bytes, inPlace.begin());
            if (encrypt)
                EncryptAESBytes(inPlace.data(), bytes, inPlace.data(), schedule);
            else
                DecryptAESBytes(inPlace.data(), bytes, inPlace.data(), schedule);
            FuzzCheck(inPlace == expected, "in place as out of place");
        }
    }
    ResetAESPath();
    return 0;
}
