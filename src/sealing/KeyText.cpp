// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/KeyText.h"

#include "cipher/AESBulk.h"
#include "platform/system/SecureWipe.h"

#include <algorithm>
#include <cstring>

namespace selvanor {

TSecretBytes FormKeyText(std::string_view passwordBytes, std::string_view dateBytes)
{
    TSecretBytes keyText;
    keyText.reserve(passwordBytes.size() + dateBytes.size());
    Append(keyText, passwordBytes);
    Append(keyText, dateBytes);
    return keyText;
}

void ExpandKeyText(TAESExpandedKey& schedule, std::string_view keytext)
{
    TSecret<TAESKey> key;
    key->fill(0);
    std::memcpy(key->data(), keytext.data(), std::min(keytext.size(), key->size()));
    ExpandAESKeyOnActivePath(schedule, *key);
}

} // namespace selvanor
