#include "sealing/Base64.h"

#include "platform/Stream.h"

#include <array>
#include <vector>

namespace selvanor {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kLineChars = 64;

enum : std::uint8_t
{
    kInvalid = 0xFF,
    kSpace = 0xFE,
    kPad = 0xFD
};

constexpr std::array<std::uint8_t, 256> MakeDecodeTable()
{
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table)
        entry = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    table[' '] = table['\t'] = table['\r'] = table['\n'] = kSpace;
    table['='] = kPad;
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecodeTable = MakeDecodeTable();

// Decodes into out; false when the text is rejected.
bool DecodeInto(std::string_view text, std::vector<std::uint8_t>& out)
{
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t quad = 0; // the sextets of the group being read
    int filled = 0;         // sextets in the group
    int pads = 0;           // "=" seen so far
    for (const char c : text) {
        const std::uint8_t v = kDecodeTable[static_cast<unsigned char>(c)];
        if (v == kSpace)
            continue;
        if (v == kInvalid)
            return false;
        if (v == kPad) {
            // "=" may only stand in the third and fourth place of the last group.
            if (filled + pads < 2 || filled + pads > 3)
                return false;
            ++pads;
            continue;
        }
        if (pads > 0) // data after the padding
            return false;
        quad = (quad << 6) | v;
        if (++filled == 4) {
            out.push_back(static_cast<std::uint8_t>(quad >> 16));
            out.push_back(static_cast<std::uint8_t>(quad >> 8));
            out.push_back(static_cast<std::uint8_t>(quad));
            quad = 0;
            filled = 0;
        }
    }
    if (pads == 0)
        return filled == 0;
    if (filled + pads != 4)
        return false;
    if (filled == 2) {
        out.push_back(static_cast<std::uint8_t>(quad >> 4));
    } else {
        out.push_back(static_cast<std::uint8_t>(quad >> 10));
        out.push_back(static_cast<std::uint8_t>(quad >> 2));
    }
    return true;
}

} // namespace

std::string Base64Encode(const void* data, std::int32_t size)
{
    if (size < 0)
        return std::string();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::size_t n = static_cast<std::size_t>(size);
    const std::size_t chars = (n + 2) / 3 * 4;
    const std::size_t lines = (chars + kLineChars - 1) / kLineChars;
    std::string text;
    text.resize(chars + 2 * lines);
    char* out = text.data();
    int column = 0;
    auto put = [&](char c) {
        *out++ = c;
        if (++column == kLineChars) {
            *out++ = '\r';
            *out++ = '\n';
            column = 0;
        }
    };
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const std::uint32_t triple =
            std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        put(kAlphabet[triple >> 18]);
        put(kAlphabet[(triple >> 12) & 63]);
        put(kAlphabet[(triple >> 6) & 63]);
        put(kAlphabet[triple & 63]);
    }
    if (n - i == 1) {
        const std::uint32_t triple = std::uint32_t(bytes[i]) << 16;
        put(kAlphabet[triple >> 18]);
        put(kAlphabet[(triple >> 12) & 63]);
        put('=');
        put('=');
    } else if (n - i == 2) {
        const std::uint32_t triple = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1])
                                                                         << 8;
        put(kAlphabet[triple >> 18]);
        put(kAlphabet[(triple >> 12) & 63]);
        put(kAlphabet[(triple >> 6) & 63]);
        put('=');
    }
    if (column != 0) {
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

void Base64Decode(std::string_view text, TStream& sink)
{
    std::vector<std::uint8_t> bytes;
    if (!DecodeInto(text, bytes))
        return;
    sink.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

} // namespace selvanor
