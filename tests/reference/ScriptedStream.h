// SPDX-License-Identifier: GPL-3.0-or-later
// A stream whose reads and writes follow a script, for testing code that must cope with
// short reads, negative counts and writes that are not taken whole.
#pragma once

#include "reference/Stream.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

namespace selvanor::test {

class TScriptedStream : public TStream
{
public:
    // Each read delivers the next scripted count (clamped to what was asked and to the data
    // left); once the script is used up, reads deliver as much as asked.
    TScriptedStream(std::string data, std::deque<std::int64_t> readCounts)
        : m_data(std::move(data)), m_readCounts(std::move(readCounts))
    {
    }
    TScriptedStream() = default;

    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        ++readCalls;
        std::int64_t wanted = count;
        if (!m_readCounts.empty()) {
            wanted = m_readCounts.front();
            m_readCounts.pop_front();
            if (wanted < 0)
                return wanted;
        }
        const auto left = static_cast<std::int64_t>(m_data.size()) - readPosition;
        const std::int64_t n = std::min({wanted, count, left});
        std::memcpy(buffer, m_data.data() + readPosition, static_cast<std::size_t>(n));
        readPosition += n;
        return n;
    }

    // Takes everything until acceptedBytes runs out, then fewer than asked.
    std::int64_t Write(const void* buffer, std::int64_t count) override
    {
        const std::int64_t n = std::min(count, acceptedBytes);
        written.append(static_cast<const char*>(buffer), static_cast<std::size_t>(n));
        acceptedBytes -= n;
        return n;
    }

    std::string written;
    std::int64_t acceptedBytes = INT64_MAX;
    std::int64_t readPosition = 0;
    int readCalls = 0;

private:
    std::string m_data;
    std::deque<std::int64_t> m_readCounts;
};

} // namespace selvanor::test
