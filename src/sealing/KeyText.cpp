// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/KeyText.h"

#include "cipher/AESBulk.h"
#include "platform/system/SecureWipe.h"

#include <algorithm>
#include <cstring>

namespace selvanor {

void ExpandKeyText(TAESExpandedKey& schedule, std::string_view keytext)
{
    TSecret<TAESKey> key;
    key->fill(0);
    std::memcpy(key->data(), keytext.data(), std::min(keytext.size(), key->size()));
    ExpandAESKeyOnActivePath(schedule, *key);
}

} // namespace selvanor
