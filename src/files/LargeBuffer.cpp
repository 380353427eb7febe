// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/LargeBuffer.h"

#ifdef _WIN32
#include "platform/system/SecureWipe.h"
#endif

#include <new>
#include <utility>

#ifndef _WIN32
#include <sys/mman.h>
#endif

namespace selvanor {

namespace {

#ifndef _WIN32
// Transparent huge pages are 2 MiB on x86-64; a mapping aligned to that can be backed by them.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
#endif

} // namespace

TLargeBuffer::TLargeBuffer(std::size_t size) : m_size(size)
{
    if (size == 0)
        return;
#ifndef _WIN32
    m_mappedSize = size + (size >= kHugePageBytes ? kHugePageBytes : 0);
    m_mapping =
        ::mmap(nullptr, m_mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_mapping == MAP_FAILED) {
        m_mapping = nullptr;
        throw std::bad_alloc();
    }
    auto address = reinterpret_cast<std::uintptr_t>(m_mapping);
    if (size >= kHugePageBytes)
        address = (address + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    m_data = reinterpret_cast<std::uint8_t*>(address);
#ifdef MADV_HUGEPAGE
    // Only advice: without huge pages the buffer works the same, with more page faults.
    ::madvise(m_mapping, m_mappedSize, MADV_HUGEPAGE);
#endif
#else
    m_data = new std::uint8_t[size];
#endif
}

void TLargeBuffer::Prefault()
{
#if !defined(_WIN32) && defined(MADV_POPULATE_WRITE)
    if (m_size > 0)
        ::madvise(m_data, m_size, MADV_POPULATE_WRITE);
#endif
}

TLargeBuffer::~TLargeBuffer()
{
    Release();
}

TLargeBuffer::TLargeBuffer(TLargeBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_mapping(std::exchange(other.m_mapping, nullptr)),
      m_mappedSize(std::exchange(other.m_mappedSize, 0))
{
}

TLargeBuffer& TLargeBuffer::operator=(TLargeBuffer&& other) noexcept
{
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapping = std::exchange(other.m_mapping, nullptr);
        m_mappedSize = std::exchange(other.m_mappedSize, 0);
    }
    return *this;
}

void TLargeBuffer::Release()
{
    if (m_data == nullptr)
        return;
#ifndef _WIN32
    // No wipe first: unmapped pages go back to the kernel, which clears them before any other
    // use, and nothing of this process can reach them again. A wipe would only cost time
    // (3.5 ms for a 64 MiB message).
    ::munmap(m_mapping, m_mappedSize);
#else
    // Heap memory stays with the process and may be handed out again.
    SecureWipe(m_data, m_size);
    delete[] m_data;
#endif
    m_data = nullptr;
    m_size = 0;
    m_mapping = nullptr;
    m_mappedSize = 0;
}

} // namespace selvanor
