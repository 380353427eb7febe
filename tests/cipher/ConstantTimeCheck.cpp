// SPDX-License-Identifier: GPL-3.0-or-later
// Run under valgrind's memcheck: the key and the text are marked undefined, so that any branch
// or memory address that depends on them, in the key expansion, in the rounds or in opening's
// check of the zero fill after the text, is reported as a use of an undefined value.
// Usage: selvanor_constant_time_check PATH (a word of SELVANOR_FORCE_PATH: reference, bitsliced,
// aesni, ...). The bitsliced and hardware paths must run clean; the reference path, with its
// table lookups, must not.
#include "cipher/AES.h"
#include "cipher/AESBulk.h"
#include "cipher/AESPath.h"
#include "platform/system/ConstantTime.h"

#include <valgrind/memcheck.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

int main(int argc, char** argv)
{
    using namespace selvanor;
    const std::string path = argc > 1 ? argv[1] : "";
    const std::optional<TAESPath> chosen = AESPathNamedIn(path);
    if (!chosen) {
        std::fputs("unknown path\n", stderr);
        return 2;
    }
    if (!ForceAESPath(*chosen)) {
        std::fputs("path not available\n", stderr);
        return 77;
    }
    TAESKey key;
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<std::uint8_t>(i * 7 + 1);
    std::uint8_t text[16 * 37];
    std::memset(text, 0x5A, sizeof text);
    std::uint8_t out[sizeof text];

    // From here on, the secrets are undefined to memcheck: the key from before its expansion,
    // so that the path's key expansion is checked as well as its rounds.
    VALGRIND_MAKE_MEM_UNDEFINED(key.data(), key.size());
    VALGRIND_MAKE_MEM_UNDEFINED(text, sizeof text);
    TAESExpandedKey schedule;
    ExpandAESKeyOnActivePath(schedule, key);
    EncryptAESBytes(text, sizeof text, out, schedule);
    DecryptAESBytes(out, sizeof out, out, schedule);
    // Opening's check of the bytes after a text of 3 bytes: only its answer may be looked at.
    bool zeroFill = ConstantTimeIsZero(out + 3, 13);
    VALGRIND_MAKE_MEM_DEFINED(&zeroFill, sizeof zeroFill);
    VALGRIND_MAKE_MEM_DEFINED(out, sizeof out);
    std::printf("%s: %02x %d\n", path.c_str(), out[0], zeroFill ? 1 : 0);
    return 0;
}
