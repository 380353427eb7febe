// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/Win1252Utf8.h"

#include "platform/Errors.h"
#include "platform/system/Compiler.h"
#include "platform/text/AreaLineBreak.h"
#include "platform/text/AsciiRun.h"
#include "platform/text/Win1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace selvanor {

namespace {

// What the area's characters other than line breaks become: Windows-1252 bytes for the old
// format, or their UTF-8 as it stands for the age format.
enum class TAreaBytes
{
    Win1252,
    Utf8,
};

// Where a conversion of the area's text stands between two chunks.
struct TToBytesState
{
    std::size_t read = 0;     // bytes of the UTF-8 text converted
    std::size_t written = 0;  // bytes written
    std::size_t position = 0; // characters converted, to name one that the code page lacks
    char32_t previous = 0;    // the last character converted
};

// The characters of utf8 that start from state.read up to until, to the bytes of form at out
// with the area's rule for LF. A character that starts before until is converted whole. Runs of
// ASCII other than LF, the bulk of any text, are copied whole.
SELVANOR_NOINLINE void ToBytesChunk(std::string_view utf8, std::size_t until, char* out,
                                    TToBytesState& state, TAreaBytes form)
{
    std::size_t i = state.read;
    std::size_t used = state.written;
    std::size_t position = state.position;
    char32_t previous = state.previous;
    while (i < until) {
        const std::size_t run = AsciiRun(utf8.substr(i, until - i), '\n');
        if (run > 0) {
            std::memcpy(out + used, utf8.data() + i, run);
            used += run;
            i += run;
            position += run;
            previous = static_cast<unsigned char>(utf8[i - 1]);
            continue;
        }
        ++position;
        const std::size_t start = i;
        char32_t c = 0;
        if (!DecodeUtf8(utf8, i, c))
            throw EError(UnmappableCharacterMessage(0xFFFD, position));
        if (IsAreaLineBreak(c)) {
            used = static_cast<std::size_t>(PutAreaLineBreak(previous, out + used) - out);
        } else if (form == TAreaBytes::Utf8) {
            std::memcpy(out + used, utf8.data() + start, i - start);
            used += i - start;
        } else {
            std::uint8_t mapped = 0;
            if (!UnicodeToWin1252(c, mapped))
                throw EError(UnmappableCharacterMessage(c, position));
            out[used++] = static_cast<char>(mapped);
        }
        previous = c;
    }
    state = {i, used, position, previous};
}

SELVANOR_NOINLINE std::size_t CountLineFeeds(std::string_view chunk)
{
    return static_cast<std::size_t>(std::count(chunk.begin(), chunk.end(), '\n'));
}

// The area's text to the bytes of form with the area's rule for LF. Writes into out, which the
// caller may wipe.
void ToBytes(std::string_view utf8, std::string& out, TAreaBytes form)
{
    // Every LF may gain a CR; every other character takes at most as many bytes as in UTF-8 (a
    // line separator's three become two).
    std::size_t lineFeeds = 0;
    for (std::size_t i = 0; i < utf8.size(); i += kConversionChunkBytes)
        lineFeeds += CountLineFeeds(utf8.substr(i, kConversionChunkBytes));
    out.resize(utf8.size() + lineFeeds);
    TToBytesState state;
    while (state.read < utf8.size()) {
        const std::size_t until = std::min(utf8.size(), state.read + kConversionChunkBytes);
        ToBytesChunk(utf8, until, out.data(), state, form);
    }
    out.resize(state.written);
}

// The UTF-8 length of a byte above 0x7F: two bytes, three for the typographic characters
// beyond U+07FF.
std::size_t Utf8Width(std::uint8_t byte)
{
    return byte < 0xA0 && Win1252ToUnicode(byte) > 0x7FF ? 3 : 2;
}

// Writes the UTF-8 form of a byte above 0x7F at out and returns its end.
char* PutUtf8(std::uint8_t byte, char* out)
{
    const char32_t c = Win1252ToUnicode(byte);
    if (c <= 0x7FF) {
        out[0] = static_cast<char>(0xC0 | c >> 6);
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return out + 2;
    }
    out[0] = static_cast<char>(0xE0 | c >> 12);
    out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return out + 3;
}

// The UTF-8 size of a chunk of text without NUL: ASCII stays one byte, the rest of the code
// page takes two or three. With no NUL, the runs stop only at the bytes above 0x7F.
SELVANOR_NOINLINE std::size_t AreaTextSize(std::string_view chunk)
{
    std::size_t size = 0;
    for (std::size_t i = 0; i < chunk.size();) {
        const std::size_t run = AsciiRun(chunk.substr(i), '\0');
        size += run;
        i += run;
        if (i < chunk.size())
            size += Utf8Width(static_cast<std::uint8_t>(chunk[i++]));
    }
    return size;
}

// The bytes of shown (of form) from from up to until as the area's text at to; returns its
// end. Each byte converts by itself, but for a CR, which looks at the byte after it, in this
// chunk or not.
SELVANOR_NOINLINE char* AreaTextChunk(std::string_view shown, std::size_t from, std::size_t until,
                                      char* to, TAreaBytes form)
{
    for (std::size_t i = from; i < until;) {
        const std::size_t run = AsciiRun(shown.substr(i, until - i), '\r');
        std::memcpy(to, shown.data() + i, run);
        to += run;
        i += run;
        if (i == until)
            break;
        const auto byte = static_cast<std::uint8_t>(shown[i++]);
        if (byte == '\r') {
            if (i == shown.size() || shown[i] != '\n')
                *to++ = '\r'; // a lone CR; before LF, the LF stands for the pair
        } else if (form == TAreaBytes::Win1252) {
            to = PutUtf8(byte, to);
        } else {
            *to++ = static_cast<char>(byte);
        }
    }
    return to;
}

// The bytes of shown (of form, without NUL) as the area's text, which is at most size bytes.
std::string AreaText(std::string_view shown, std::size_t size, TAreaBytes form)
{
    std::string text(size, '\0');
    char* const start = text.data();
    char* to = start;
    for (std::size_t i = 0; i < shown.size(); i += kConversionChunkBytes)
        to = AreaTextChunk(shown, i, std::min(shown.size(), i + kConversionChunkBytes), to, form);
    text.resize(static_cast<std::size_t>(to - start));
    return text;
}

} // namespace

std::string AreaTextToWin1252(std::string_view utf8)
{
    std::string bytes;
    ToBytes(utf8, bytes, TAreaBytes::Win1252);
    return bytes;
}

std::string AreaTextToUtf8(std::string_view utf8)
{
    std::string bytes;
    ToBytes(utf8, bytes, TAreaBytes::Utf8);
    return bytes;
}

std::string Win1252ToAreaText(std::string_view bytes)
{
    const std::string_view shown = bytes.substr(0, bytes.find('\0'));
    std::size_t size = 0;
    for (std::size_t i = 0; i < shown.size(); i += kConversionChunkBytes)
        size += AreaTextSize(shown.substr(i, kConversionChunkBytes));
    return AreaText(shown, size, TAreaBytes::Win1252);
}

std::string Utf8ToAreaText(std::string_view bytes)
{
    const std::string_view shown = bytes.substr(0, bytes.find('\0'));
    // Every byte stays or goes: the text is no longer than the bytes.
    return AreaText(shown, shown.size(), TAreaBytes::Utf8);
}

} // namespace selvanor
