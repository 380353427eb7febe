// SPDX-License-Identifier: GPL-3.0-or-later
// An uninitialised byte buffer for messages of any size. On POSIX systems it is mapped memory
// that asks for huge pages, so that a message of many megabytes costs a few page faults rather
// than one for every 4 KiB. It may hold a secret: the system clears mapped memory when it is
// unmapped, and heap memory (Windows) is wiped before it is freed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace selvanor {

class TLargeBuffer
{
public:
    TLargeBuffer() = default;
    // Raises std::bad_alloc when the memory cannot be had.
    explicit TLargeBuffer(std::size_t size);
    ~TLargeBuffer();
    TLargeBuffer(TLargeBuffer&& other) noexcept;
    TLargeBuffer& operator=(TLargeBuffer&& other) noexcept;
    TLargeBuffer(const TLargeBuffer&) = delete;
    TLargeBuffer& operator=(const TLargeBuffer&) = delete;

    std::uint8_t* Data() { return m_data; }
    const std::uint8_t* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

    // Maps all of the buffer at once, for a buffer about to be filled whole: one call instead of
    // a page fault for every page as it is first written, which costs tens of microseconds each
    // in a virtual machine. Only advice: where the system cannot, the pages come as before.
    void Prefault();

private:
    void Release();

    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    void* m_mapping = nullptr; // what was mapped, which m_data lies inside
    std::size_t m_mappedSize = 0;
};

} // namespace selvanor
