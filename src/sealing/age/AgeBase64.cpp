// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/age/AgeBase64.h"

#include <sodium.h>

namespace selvanor::age {

namespace {

int Variant(TPadding padding)
{
    return padding == TPadding::With ? sodium_base64_VARIANT_ORIGINAL
                                     : sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
}

} // namespace

std::string EncodeBase64(std::string_view bytes, TPadding padding)
{
    const int variant = Variant(padding);
    // sodium_base64_encoded_len counts the terminating NUL that bin2base64 writes.
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), variant);
    text.pop_back();
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text, TPadding padding)
{
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    // No characters to ignore and no end pointer: the whole text must be base64, and libsodium
    // refuses set bits after the last whole byte, so only the canonical form decodes.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr, Variant(padding)) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace selvanor::age
