// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/Base64Stream.h"

#include "reference/Stream.h"
#include "sealing/Base64.h"
#include "sealing/SealedFormat.h"

#include <memory>

namespace selvanor {

std::string Base64Encode(const void* data, std::int32_t size)
{
    if (size < 0)
        return std::string();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const auto n = static_cast<std::size_t>(size);
    const std::size_t lines = n / kArmourLineBytes;
    std::string text(ArmouredSize(n), '\0');
    char* end = Base64EncodeLines(bytes, lines, text.data());
    Base64EncodeLastLine(bytes + lines * kArmourLineBytes, n % kArmourLineBytes, end);
    return text;
}

void Base64Decode(std::string_view text, TStream& sink)
{
    // Not zero-filled: the decoder writes every byte it reports.
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[Base64DecodedBound(text.size())]);
    const std::optional<std::size_t> count = Base64DecodeTo(text, bytes.get());
    if (count)
        sink.WriteBuffer(bytes.get(), static_cast<std::int64_t>(*count));
}

} // namespace selvanor
