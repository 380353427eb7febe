// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/Base64.h"

#include "platform/system/Compiler.h"
#include "sealing/ArmourPath.h"
#include "sealing/Base64Avx2.h"
#include "sealing/Base64Avx512.h"
#include "sealing/Base64Decoding.h"
#include "sealing/Base64Scalar.h"
#include "sealing/Base64Tables.h"

namespace selvanor {

// Routes armour work to the AVX-512, AVX2 or portable kernels, asking ActiveArmourPath() on each
// call; builds without x86-64 keep only the portable default. A caller encodes the full lines
// first, then passes the returned end to the last-line routine, which has one implementation for
// every path. Decoding reports only success or failure, so a separate character walk finds the
// broken rule.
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

std::size_t Base64TextEnd(std::string_view text)
{
    switch (ActiveArmourPath()) {
#if SELVANOR_X86_64
    // Both vector paths share the AVX2 scan.
    case TArmourPath::Avx512:
    case TArmourPath::Avx2:
        return base64::TextEndAvx2(text);
#endif
    default:
        return base64::TextEndScalar(text);
    }
}

// Repeats the character rules of DecodeWith without producing bytes; the two must change together,
// or the reported reason would disagree with the decoder.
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
            // The sum is the place within the group: in "QQ==" the signs see 2 and 3, while a
            // third "=" would see 4.
            if (filled + pads < 2 || filled + pads > 3)
                return TArmourRejection{TRule::MisplacedPadding, i};
            ++pads;
            continue;
        }
        if (pads > 0)
            return TArmourRejection{TRule::DataAfterPadding, i};
        filled = (filled + 1) % 4;
    }
    // "QQ=" ends with 2 + 1 and fails; empty text passes.
    if (pads == 0 ? filled != 0 : filled + pads != 4)
        return TArmourRejection{TRule::IncompleteGroup, text.size()};
    return std::nullopt;
}

} // namespace selvanor
