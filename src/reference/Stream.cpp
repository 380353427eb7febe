// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/Stream.h"

#include "platform/Errors.h"

namespace selvanor {

void TStream::ReadBuffer(void* buffer, std::int64_t count)
{
    if (count > 0 && Read(buffer, count) != count)
        throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count)
{
    if (count > 0 && Write(buffer, count) != count)
        throw EWriteError();
}

} // namespace selvanor
