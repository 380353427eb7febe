// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/StringStream.h"

#include "platform/system/SecureWipe.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace selvanor {

TStringStream::~TStringStream()
{
    SecureWipe(m_text.data(), m_text.capacity());
}

std::int64_t TStringStream::Read(void* buffer, std::int64_t count)
{
    const std::int64_t available = std::max<std::int64_t>(Size() - m_position, 0);
    const std::int64_t delivered = std::clamp<std::int64_t>(count, 0, available);
    if (delivered > 0) {
        std::memcpy(buffer, m_text.data() + m_position, static_cast<std::size_t>(delivered));
        m_position += delivered;
    }
    return delivered;
}

std::int64_t TStringStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    m_text.resize(static_cast<std::size_t>(m_position + count));
    std::memcpy(m_text.data() + m_position, buffer, static_cast<std::size_t>(count));
    m_position += count;
    return count;
}

void TStringStream::SetPosition(std::int64_t position)
{
    m_position = std::max<std::int64_t>(position, 0);
}

void TStringStream::SetSize(std::int64_t size)
{
    const auto kept = static_cast<std::size_t>(std::clamp<std::int64_t>(size, 0, Size()));
    SecureWipe(m_text.data() + kept, m_text.size() - kept);
    m_text.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    m_position = std::min(m_position, Size());
}

void TStringStream::Reserve(std::int64_t size)
{
    if (size > 0)
        m_text.reserve(static_cast<std::size_t>(size));
}

std::string TStringStream::TakeDataString()
{
    m_position = 0;
    return std::exchange(m_text, std::string());
}

} // namespace selvanor
