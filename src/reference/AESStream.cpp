// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/AESStream.h"

#include "platform/system/SecureWipe.h"
#include "reference/Stream.h"

namespace selvanor {

namespace {

template <void (*Transform)(TAESBlock&, const TAESExpandedKey&)>
void TransformAESStream(TStream& source, TStream& destination, const TAESExpandedKey& schedule)
{
    TAESBlock block;
    TWipeOnExit wipeBlock(block);
    for (;;) {
        block.fill(0);
        if (source.Read(block.data(), block.size()) <= 0)
            break;
        Transform(block, schedule);
        destination.WriteBuffer(block.data(), block.size());
    }
}

} // namespace

void EncryptAESStream(TStream& source, TStream& destination, const TAESExpandedKey& schedule)
{
    TransformAESStream<EncryptAESBlock>(source, destination, schedule);
}

void DecryptAESStream(TStream& source, TStream& destination, const TAESExpandedKey& schedule)
{
    TransformAESStream<DecryptAESBlock>(source, destination, schedule);
}

} // namespace selvanor
