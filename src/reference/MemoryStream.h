// SPDX-License-Identifier: GPL-3.0-or-later
// A byte stream over a growable memory buffer.
#pragma once

#include "reference/Stream.h"

#include <cstdint>
#include <vector>

namespace selvanor {

class TMemoryStream : public TStream
{
public:
    std::int64_t Read(void* buffer, std::int64_t count) override;
    // Stores the bytes at the position, growing the stream as needed; takes them all.
    std::int64_t Write(const void* buffer, std::int64_t count) override;

    std::int64_t Size() const { return static_cast<std::int64_t>(m_bytes.size()); }
    std::int64_t Position() const { return m_position; }
    void SetPosition(std::int64_t position);
    void SetSize(std::int64_t size);
    // Room for size bytes without further reallocation.
    void Reserve(std::int64_t size);

    const std::uint8_t* Memory() const { return m_bytes.data(); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::int64_t m_position = 0;
};

} // namespace selvanor
