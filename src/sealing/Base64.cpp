// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/Base64.h"

#include "platform/Compiler.h"
#include "reference/Stream.h"
#include "sealing/ArmourPath.h"
#include "sealing/Base64Avx2.h"
#include "sealing/Base64Avx512.h"
#include "sealing/Base64Decoding.h"
#include "sealing/Base64Scalar.h"
#include "sealing/Base64Tables.h"

#include <memory>

namespace selvanor {

std::size_t Base64ArmouredSize(std::size_t bytes)
{
    const std::size_t chars = (bytes + 2) / 3 * 4;
    const std::size_t lines = (chars + base64::kLineChars - 1) / base64::kLineChars;
    return chars + 2 * lines;
}

char* Base64EncodeLines(const std::uint8_t* data, std::size_t lines, char* out)
{
    switch (ActiveArmourPath()) {
#if SELVANOR_X86_64
    case TArmourPath::Avx512:
        return base64::EncodeLinesAvx512(data, lines, out);
    case TArmourPath::Avx2:
        return base64::EncodeLinesAvx2(data, lines, out);
#endif
    default:
        return base64::EncodeLinesScalar(data, lines, out);
    }
}

char* Base64EncodeLastLine(const std::uint8_t* data, std::size_t bytes, char* out)
{
    return base64::EncodeLastLine(data, bytes, out);
}

std::size_t Base64DecodedBound(std::size_t chars)
{
    return base64::DecodedBound(chars);
}

std::optional<std::size_t> Base64DecodeTo(std::string_view text, std::uint8_t* out)
{
    switch (ActiveArmourPath()) {
#if SELVANOR_X86_64
    case TArmourPath::Avx512:
        return base64::DecodeAvx512(text, out);
    case TArmourPath::Avx2:
        return base64::DecodeAvx2(text, out);
#endif
    default:
        return base64::DecodeScalar(text, out);
    }
}

std::optional<TArmourRejection> Base64Rejection(std::string_view text)
{
    using TRule = TArmourRejection::TRule;
    int filled = 0; // characters of the group being read
    int pads = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t v = base64::kDecodeTable[static_cast<unsigned char>(text[i])];
        if (v == base64::kSpace)
            continue;
        if (v == base64::kInvalid)
            return TArmourRejection{TRule::NotInAlphabet, i};
        if (v == base64::kPad) {
            if (filled + pads < 2 || filled + pads > 3)
                return TArmourRejection{TRule::MisplacedPadding, i};
            ++pads;
            continue;
        }
        if (pads > 0)
            return TArmourRejection{TRule::DataAfterPadding, i};
        filled = (filled + 1) % 4;
    }
    if (pads == 0 ? filled != 0 : filled + pads != 4)
        return TArmourRejection{TRule::IncompleteGroup, text.size()};
    return std::nullopt;
}

std::string Base64Encode(const void* data, std::int32_t size)
{
    if (size < 0)
        return std::string();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const auto n = static_cast<std::size_t>(size);
    const std::size_t lines = n / base64::kLineBytes;
    std::string text(Base64ArmouredSize(n), '\0');
    char* end = Base64EncodeLines(bytes, lines, text.data());
    Base64EncodeLastLine(bytes + lines * base64::kLineBytes, n % base64::kLineBytes, end);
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
