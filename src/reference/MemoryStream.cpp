// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace selvanor {

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count)
{
    const std::int64_t available = Size() - m_position;
    const std::int64_t delivered =
        std::clamp<std::int64_t>(count, 0, std::max<std::int64_t>(available, 0));
    if (delivered > 0) {
        std::memcpy(buffer, m_bytes.data() + m_position, static_cast<std::size_t>(delivered));
        m_position += delivered;
    }
    return delivered;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    const std::int64_t end = m_position + count;
    if (end > Size())
        m_bytes.resize(static_cast<std::size_t>(end));
    std::memcpy(m_bytes.data() + m_position, buffer, static_cast<std::size_t>(count));
    m_position = end;
    return count;
}

void TMemoryStream::SetPosition(std::int64_t position)
{
    m_position = std::max<std::int64_t>(position, 0);
}

void TMemoryStream::SetSize(std::int64_t size)
{
    m_bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    m_position = std::min(m_position, Size());
}

void TMemoryStream::Reserve(std::int64_t size)
{
    if (size > 0)
        m_bytes.reserve(static_cast<std::size_t>(size));
}

} // namespace selvanor
