#include "platform/SecureWipe.h"

#include <cstring>

namespace selvanor {

// Calling memset through a volatile pointer keeps the compiler from proving the store dead,
// which it otherwise may for a buffer that is never read again.
static void* (*const volatile g_memset)(void*, int, std::size_t) = std::memset;

void SecureWipe(void* data, std::size_t size)
{
    if (data != nullptr && size != 0)
        g_memset(data, 0, size);
}

} // namespace selvanor
