// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WebPage.h"

#include "frontend/ArmourFault.h"
#include "frontend/ExpiryKeyText.h"
#include "frontend/FrontEndTexts.h"
#include "frontend/MessageArea.h"
#include "frontend/SealingMessages.h"
#include "platform/Errors.h"
#include "platform/dates/LocaleDateFormat.h"
#include "platform/system/Compiler.h"
#include "platform/system/SecureWipe.h"
#include "platform/text/AsciiRun.h"
#include "platform/text/Win1252.h"
#include "sealing/ArmourSealer.h"
#include "sealing/OpeningErrors.h"
#include "sealing/SealedFormat.h"
#include "sealing/TextSealing.h"
#include "sealing/age/AgeSealing.h"
#include "web/AgeAreaText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace selvanor::web {

namespace {

bool IsLineBreak(char32_t c)
{
    return c == U'\n' || c == 0x2028 || c == 0x2029;
}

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
        if (IsLineBreak(c)) {
            if (previous != U'\r')
                out[used++] = '\r';
            out[used++] = '\n';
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

// Armour lines end in CR LF; in the area they end in LF. Moves the piece of whole lines at
// piece (bytes long) together over its CRs and returns its new end. All lines but the last one
// of the armour are full: each is moved as one block of constant size. Out of line, as the
// chunks' kernels are: it is called once a piece.
SELVANOR_NOINLINE char* WithoutCarriageReturns(char* piece, std::size_t bytes)
{
    char* to = piece;
    const char* from = piece;
    const char* const end = piece + bytes;
    while (static_cast<std::size_t>(end - from) >= kArmourLineWithBreak &&
           from[kArmourLineChars] == '\r') {
        std::memmove(to, from, kArmourLineChars);
        to[kArmourLineChars] = '\n';
        to += kArmourLineChars + 1;
        from += kArmourLineWithBreak;
    }
    // The last, shorter line.
    for (; from < end; ++from) {
        if (*from != '\r')
            *to++ = *from;
    }
    return to;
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

SELVANOR_NOINLINE bool IsPlainAsciiChunk(std::string_view chunk)
{
    return AsciiRun(chunk, '\0') == chunk.size();
}

// Whether text is ASCII without NUL throughout.
bool IsPlainAscii(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); i += kConversionChunkBytes) {
        if (!IsPlainAsciiChunk(text.substr(i, kConversionChunkBytes)))
            return false;
    }
    return true;
}

// The armour is EncriptarTexto's, written a piece at a time into the area's text: each piece
// loses its CRs while it is still in the cache, so that every line ends in LF alone.
std::string SealedAreaText(std::string_view text, std::string_view keyText)
{
    TArmourSealer sealer(text, keyText);
    // The armour with its CR LF is what the area would hold: as in the window, a result larger
    // than the area takes is refused, and neither the page nor the window could load it back.
    if (sealer.ArmouredSize() > kAreaCapacityBytes)
        throw EError(kAreaCapacityExceeded);
    std::string area(sealer.ArmouredSize(), '\0');
    char* const start = area.data();
    char* end = start;
    while (const std::size_t written = sealer.WriteNextPiece(end))
        end = WithoutCarriageReturns(end, written);
    area.resize(static_cast<std::size_t>(end - start));
    return area;
}

void RequirePassword(std::string_view passwordUtf8)
{
    if (passwordUtf8.empty())
        throw EError(kPasswordRequired);
}

} // namespace

std::string AreaTextToBytes(std::string_view utf8)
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

std::string BytesToAreaText(std::string_view bytes)
{
    const std::string_view shown = bytes.substr(0, bytes.find('\0'));
    std::size_t size = 0;
    for (std::size_t i = 0; i < shown.size(); i += kConversionChunkBytes)
        size += AreaTextSize(shown.substr(i, kConversionChunkBytes));
    std::string text(size, '\0');
    char* const start = text.data();
    char* to = start;
    for (std::size_t i = 0; i < shown.size(); i += kConversionChunkBytes)
        to = AreaTextChunk(shown, i, std::min(shown.size(), i + kConversionChunkBytes), to,
                           TAreaBytes::Win1252);
    text.resize(static_cast<std::size_t>(to - start));
    return text;
}

std::string Utf8ToAreaText(std::string_view bytes)
{
    const std::string_view shown = bytes.substr(0, bytes.find('\0'));
    // Every byte stays or goes: the text is no longer than the bytes.
    std::string text(shown.size(), '\0');
    char* const start = text.data();
    char* to = start;
    for (std::size_t i = 0; i < shown.size(); i += kConversionChunkBytes)
        to = AreaTextChunk(shown, i, std::min(shown.size(), i + kConversionChunkBytes), to,
                           TAreaBytes::Utf8);
    text.resize(static_cast<std::size_t>(to - start));
    return text;
}

std::string FileBytesToAreaText(std::string_view bytes)
{
    return BytesToAreaText(LoadedFileText(bytes));
}

TExpiry ExpiryOfMode(int mode)
{
    switch (mode) {
    case 0:
        return TExpiry::None;
    case 1:
        return TExpiry::Day;
    case 2:
        return TExpiry::Month;
    case 3:
        return TExpiry::Year;
    default:
        throw EError("Caducidad desconocida: " + std::to_string(mode));
    }
}

TSealFormat FormatOfChoice(int format)
{
    switch (format) {
    case 0:
        return TSealFormat::Selvanor;
    case 1:
        return TSealFormat::Age;
    default:
        throw EError("Formato desconocido: " + std::to_string(format));
    }
}

std::string SealAreaText(std::string_view areaUtf8, std::string_view passwordUtf8, TExpiry expiry,
                         std::string_view dateTextUtf8, TSealFormat format)
{
    RequirePassword(passwordUtf8);
    if (format == TSealFormat::Age) {
        std::string armour = SealAreaTextInAge(areaUtf8, passwordUtf8, expiry, dateTextUtf8);
        // Counted as the area saves it, a CR before each of its LFs: the rule above, for age.
        const auto lines = static_cast<std::size_t>(std::count(armour.begin(), armour.end(), '\n'));
        if (armour.size() + lines > kAreaCapacityBytes)
            throw EError(kAreaCapacityExceeded);
        return armour;
    }
    std::string text = AreaTextToBytes(areaUtf8);
    TWipeStringOnExit wipeText(text);
    const TSecretBytes keyText =
        FieldsKeyText(passwordUtf8, expiry, dateTextUtf8, TKeyUse::Sealing);
    try {
        return SealedAreaText(text, AsView(keyText));
    } catch (const ESealingError& error) {
        throw EError(SealingFaultMessage(error.Fault(), expiry, {}));
    }
}

std::string OpenAreaText(std::string_view areaUtf8, std::string_view passwordUtf8, TExpiry expiry,
                         std::string_view dateTextUtf8)
{
    RequirePassword(passwordUtf8);
    if (age::IsAgeMessage(areaUtf8))
        return OpenAgeAreaText(areaUtf8, passwordUtf8, expiry, dateTextUtf8);
    // Armour as the page shows it is plain ASCII with LF, which the decoder reads as it stands:
    // the CR that the conversion would put before each LF is white space to it, like the LF.
    // Any other text is converted first, so that a character outside the code page is named.
    const bool plainAscii = IsPlainAscii(areaUtf8);
    const std::string converted = plainAscii ? std::string() : AreaTextToBytes(areaUtf8);
    const std::string_view armoured = plainAscii ? areaUtf8 : std::string_view(converted);
    const TSecretBytes keyText =
        FieldsKeyText(passwordUtf8, expiry, dateTextUtf8, TKeyUse::Opening);
    std::string opened;
    try {
        opened = DesencriptarTexto(armoured, AsView(keyText));
    } catch (const EReadError& error) {
        // Under the window's own words, where the armour breaks, as selvanor-cli says it.
        throw EError(ErrorBoxText(error.what()) + "\n" +
                     ArmourFault(AreaTextToBytes(areaUtf8), std::string(), "el área de texto"));
    } catch (const ESealingError& error) {
        throw EError(SealingFaultMessage(error.Fault(), expiry, dateTextUtf8));
    }
    TWipeStringOnExit wipeOpened(opened);
    return BytesToAreaText(opened);
}

TWebDateTexts DateTexts(std::string_view qtFormat, int year, int month, int day)
{
    const TLocaleDateFormat format = DateFormatFromQt(qtFormat);
    TDateSettings settings;
    settings.shortDatePattern = format.shortDatePattern;
    settings.dateSeparator = format.dateSeparator;
    settings.today = TDate{year, month, day};
    TWebDateTexts texts;
    texts.dayText = TodaysDateText(TExpiry::Day, settings);
    try {
        texts.monthText = TodaysDateText(TExpiry::Month, settings);
        texts.yearText = TodaysDateText(TExpiry::Year, settings);
    } catch (const EError& error) {
        texts.error = ErrorText(error.what());
    }
    return texts;
}

std::string ErrorText(const std::string& message)
{
    return ErrorBoxText(message);
}

} // namespace selvanor::web
