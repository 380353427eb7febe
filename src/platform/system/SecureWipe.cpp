// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/SecureWipe.h"

#include <cstring>

namespace selvanor {

// Calling memset through a volatile pointer keeps the compiler from proving the store dead,
// which it otherwise may for a buffer that is never read again.
static void* (*const volatile g_memset)(void*, int, std::size_t) = std::memset;

static TWipeObserver* g_observer = nullptr;

void SecureWipe(void* data, std::size_t size)
{
    if (data == nullptr || size == 0)
        return;
    TWipeObserver* const observer = g_observer;
    if (observer != nullptr)
        observer->BeforeWipe(data, size);
    g_memset(data, 0, size);
    if (observer != nullptr)
        observer->AfterWipe(data, size);
}

TWipeObserver* SetWipeObserver(TWipeObserver* observer)
{
    TWipeObserver* const previous = g_observer;
    g_observer = observer;
    return previous;
}

} // namespace selvanor
