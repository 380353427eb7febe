// SPDX-License-Identifier: GPL-3.0-or-later
// Byte streams: the small part of a stream library that the cipher and the sealing code need.
#pragma once

#include <cstdint>

namespace selvanor {

class TStream
{
public:
    virtual ~TStream() = default;

    // Reads up to count bytes into buffer and returns how many were delivered; 0 at the end.
    // Callers treat a negative result like 0.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;

    // Writes up to count bytes at the current position and returns how many were taken.
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;

    // Read-all: exactly count bytes or EReadError.
    void ReadBuffer(void* buffer, std::int64_t count);

    // Write-all: exactly count bytes or EWriteError.
    void WriteBuffer(const void* buffer, std::int64_t count);
};

} // namespace selvanor
