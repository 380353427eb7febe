// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepByStepSealing.h"
#include "reference/AESStream.h"
#include "reference/Base64Stream.h"

#include "cipher/AES.h"
#include "reference/MemoryStream.h"
#include "reference/StringStream.h"
#include "sealing/Base64.h"

#include <algorithm>
#include <cstring>

namespace selvanor::test {

std::string SealStepByStep(const std::string& text, std::string_view keytext)
{
    TAESKey key{};
    std::memcpy(key.data(), keytext.data(), std::min<std::size_t>(keytext.size(), 32));
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, key);
    TStringStream source(text);
    TMemoryStream sealed;
    const auto length = static_cast<std::uint32_t>(text.size());
    const std::uint8_t header[4] = {
        static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
        static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    sealed.WriteBuffer(header, 4);
    EncryptAESStream(source, sealed, schedule);
    return Base64Encode(sealed.Memory(), static_cast<std::int32_t>(sealed.Size()));
}

std::string OpenStepByStep(const std::string& armoured, std::string_view keytext)
{
    TAESKey key{};
    std::memcpy(key.data(), keytext.data(), std::min<std::size_t>(keytext.size(), 32));
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, key);
    TMemoryStream sealed;
    Base64Decode(armoured, sealed);
    sealed.SetPosition(0);
    std::uint8_t header[4];
    sealed.ReadBuffer(header, 4);
    TStringStream output;
    DecryptAESStream(sealed, output, schedule);
    output.SetSize(static_cast<std::int32_t>(header[0] | header[1] << 8 | header[2] << 16 |
                                             static_cast<std::uint32_t>(header[3]) << 24));
    return output.DataString();
}

} // namespace selvanor::test
