// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes that hold a secret (a password, a key text, a key schedule): their memory is wiped with
// SecureWipe whenever it is given back, at the end of their life and when they grow, as Botan's
// secure_vector does. A vector rather than a string: a short string keeps its bytes inside the
// object, where no allocator sees them.
#pragma once

#include "platform/system/SecureWipe.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace selvanor {

template <typename T> class TWipingAllocator
{
public:
    using value_type = T;

    TWipingAllocator() noexcept = default;
    template <typename U> TWipingAllocator(const TWipingAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return std::allocator<T>().allocate(count); }

    // Growth goes through here too: the old buffer is wiped once its bytes have been moved.
    void deallocate(T* data, std::size_t count) noexcept
    {
        SecureWipe(data, count * sizeof(T));
        std::allocator<T>().deallocate(data, count);
    }

    template <typename U> bool operator==(const TWipingAllocator<U>&) const noexcept
    {
        return true;
    }
};

using TSecretBytes = std::vector<char, TWipingAllocator<char>>;

inline std::string_view AsView(const TSecretBytes& bytes)
{
    return {bytes.data(), bytes.size()};
}

inline void Append(TSecretBytes& bytes, std::string_view more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

} // namespace selvanor
