// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenSslPipeline.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace selvanor::bench {

namespace {

// 48 bytes encode to exactly 64 characters. As 48 divides by 3, '=' padding can appear only on the
// last line; a new line length must keep both numbers in step.
constexpr std::size_t kLineBytes = 48;
constexpr std::size_t kLineChars = 64;

// Our cipher reads each group of four key bytes least significant first; standard AES-256
// computes the same under the key with every group reversed.
std::array<unsigned char, 32> GroupReversedKey(std::string_view keytext)
{
    // Starts as zeros, so a key text under 32 bytes is filled up with zeros and a longer one is
    // cut at 32.
    std::array<unsigned char, 32> key{};
    std::memcpy(key.data(), keytext.data(), std::min<std::size_t>(keytext.size(), 32));
    // Bytes 0 1 2 3 become 3 2 1 0, then 4 5 6 7 become 7 6 5 4, up to byte 31.
    for (std::size_t i = 0; i < 32; i += 4)
        std::reverse(key.begin() + i, key.begin() + i + 4);
    return key;
}

struct TCipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextDeleter>;

TCipherContext MakeContext(std::string_view keytext, bool encrypt)
{
    TCipherContext context(EVP_CIPHER_CTX_new());
    const auto key = GroupReversedKey(keytext);
    // A context that could not be allocated ends in the same exception as a failed set-up.
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key.data(),
                                      nullptr, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("EVP_CipherInit_ex failed");
    // With padding on, an update that deciphers holds back the last block until
    // EVP_CipherFinal_ex, which is not called here. Without it one update gives out all the whole
    // blocks.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    return context;
}

// Bytes must be a multiple of 16 and fit an int: a partial block would stay inside the context and
// never be written. ECB carries nothing from block to block, so a message may be split over
// several calls.
void Transform(EVP_CIPHER_CTX* context, const unsigned char* in, std::size_t bytes,
               unsigned char* out)
{
    int written = 0;
    if (bytes != 0 && EVP_CipherUpdate(context, out, &written, in, static_cast<int>(bytes)) != 1)
        throw std::runtime_error("EVP_CipherUpdate failed");
}

} // namespace

std::string OpenSslSeal(std::string_view text, std::string_view keytext)
{
    const TCipherContext context = MakeContext(keytext, true);
    // A text of 20 bytes has whole = 16 and sealedBytes = 4 + 32 = 36; an empty one is the 4-byte
    // header alone.
    const std::size_t whole = text.size() / 16 * 16;
    const std::size_t sealedBytes = 4 + (text.size() + 15) / 16 * 16;
    std::vector<unsigned char> sealed(sealedBytes);
    const auto length = static_cast<std::uint32_t>(text.size());
    // Least significant byte first, whatever the machine's byte order: a length of 300 is written
    // 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        sealed[i] = static_cast<unsigned char>(length >> (8 * i));
    const auto* plain = reinterpret_cast<const unsigned char*>(text.data());
    Transform(context.get(), plain, whole, sealed.data() + 4);
    // The tail is filled with zeros to a full block. The length in the header is what lets
    // OpenSslOpen cut them off again.
    if (whole != text.size()) {
        unsigned char last[16] = {};
        std::memcpy(last, plain + whole, text.size() - whole);
        Transform(context.get(), last, 16, sealed.data() + 4 + whole);
    }

    // For 100 sealed bytes: 136 characters in 3 lines of 64, 64 and 8, so 142 with the line
    // breaks.
    const std::size_t chars = (sealedBytes + 2) / 3 * 4;
    const std::size_t lines = (chars + kLineChars - 1) / kLineChars;
    // One character more: EVP_EncodeBlock ends what it writes with a NUL.
    std::string armoured(chars + 2 * lines + 1, '\0');
    auto* out = reinterpret_cast<unsigned char*>(armoured.data());
    for (std::size_t done = 0; done < sealedBytes; done += kLineBytes) {
        const int n = EVP_EncodeBlock(out, sealed.data() + done,
                                      static_cast<int>(std::min(kLineBytes, sealedBytes - done)));
        // Has to follow the encoding, as the CR replaces the NUL that EVP_EncodeBlock has just put
        // at out[n].
        out[n] = '\r';
        out[n + 1] = '\n';
        out += n + 2;
    }
    // Takes off the extra character, so the result ends with the last CR LF.
    armoured.pop_back();
    return armoured;
}

std::string OpenSslOpen(std::string_view armoured, std::string_view keytext)
{
    // The lines without their breaks, a line at a time.
    std::string compact(armoured.size(), '\0');
    std::size_t used = 0;
    const char* p = armoured.data();
    const char* const end = p + armoured.size();
    while (p != end) {
        // A run ends at a CR or at the end of the text. A run may be empty, but the loop below
        // then skips at least that CR, so p always advances.
        const auto* lineEnd = static_cast<const char*>(std::memchr(p, '\r', end - p));
        const char* runEnd = lineEnd ? lineEnd : end;
        std::memcpy(compact.data() + used, p, runEnd - p);
        used += runEnd - p;
        p = runEnd;
        while (p != end && (*p == '\r' || *p == '\n'))
            ++p;
    }
    compact.resize(used);
    std::vector<unsigned char> sealed(used / 4 * 3 + 3);
    const int decoded =
        EVP_DecodeBlock(sealed.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                        static_cast<int>(compact.size()));
    if (decoded < 0)
        throw std::runtime_error("EVP_DecodeBlock rejected the armour");
    // EVP_DecodeBlock counts the bytes of the padding too.
    const std::size_t pads = compact.size() - 1 - compact.find_last_not_of('=');
    const std::size_t sealedBytes = static_cast<std::size_t>(decoded) - pads;
    if (sealedBytes < 4)
        throw std::runtime_error("no header");
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(sealed[i]) << (8 * i);
    // Only whole blocks are deciphered. A header that claims more than they hold is refused here,
    // as the resize at the end would otherwise lengthen the text with NULs.
    const std::size_t blockBytes = (sealedBytes - 4) / 16 * 16;
    if (length > blockBytes)
        throw std::runtime_error("damaged header");

    const TCipherContext context = MakeContext(keytext, false);
    std::string opened(blockBytes, '\0');
    Transform(context.get(), sealed.data() + 4, blockBytes,
              reinterpret_cast<unsigned char*>(opened.data()));
    opened.resize(length);
    return opened;
}

} // namespace selvanor::bench
