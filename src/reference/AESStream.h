// SPDX-License-Identifier: GPL-3.0-or-later
// The cipher's block-by-block stream form, one block per read and write: the step-by-step
// model that the bulk paths (cipher/AESBulk.h) are held against. Only tests, fuzz targets and
// benchmarks call it; sealing and opening run the bulk paths.
#pragma once

#include "cipher/AES.h"

namespace selvanor {

class TStream;

// Passes everything from the source's position to its end through the cipher, 16 bytes per
// read; a short read is zero-filled to a whole block. Stream errors pass through unchanged.
void EncryptAESStream(TStream& source, TStream& destination, const TAESExpandedKey& schedule);
void DecryptAESStream(TStream& source, TStream& destination, const TAESExpandedKey& schedule);

} // namespace selvanor
