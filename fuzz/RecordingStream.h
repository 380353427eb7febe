// SPDX-License-Identifier: GPL-3.0-or-later
// A sink that keeps every write call apart, so that a fuzz target can tell "nothing was written"
// from "an empty write" and "one write-all" from several pieces.
#pragma once

#include "reference/Stream.h"

#include <algorithm>
#include <string>
#include <vector>

namespace selvanor::fuzz {

class TRecordingStream : public TStream
{
public:
    std::int64_t Read(void*, std::int64_t) override { return 0; }

    std::int64_t Write(const void* buffer, std::int64_t count) override
    {
        const std::int64_t taken = std::max<std::int64_t>(count, 0);
        writes.emplace_back(static_cast<const char*>(buffer), static_cast<std::size_t>(taken));
        return count;
    }

    std::vector<std::string> writes;
};

} // namespace selvanor::fuzz
