// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a fuzz target reports a broken property: a message and an abort, which libFuzzer
// records as a crash with the input that caused it. Not assert(): it must hold in every build.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace selvanor::fuzz {

inline void FuzzCheck(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

} // namespace selvanor::fuzz
