// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WebPage.h"

#include "frontend/ArmourFault.h"
#include "frontend/ExpiryKeyText.h"
#include "frontend/FrontEndTexts.h"
#include "frontend/MessageArea.h"
#include "frontend/SealingMessages.h"
#include "platform/Errors.h"
#include "platform/dates/LocaleDateFormat.h"
#include "platform/dates/WindowsShortDates.h"
#include "platform/system/Compiler.h"
#include "platform/system/SecureWipe.h"
#include "platform/text/AsciiRun.h"
#include "sealing/ArmourSealer.h"
#include "sealing/OpeningErrors.h"
#include "sealing/SealedFormat.h"
#include "sealing/TextSealing.h"
#include "sealing/age/AgeSealing.h"
#include "web/AgeAreaText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace selvanor::web {

namespace {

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

std::string FileBytesToAreaText(std::string_view bytes)
{
    return Win1252ToAreaText(LoadedFileText(bytes));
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
    std::string text = AreaTextToWin1252(areaUtf8);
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
    const std::string converted = plainAscii ? std::string() : AreaTextToWin1252(areaUtf8);
    const std::string_view armoured = plainAscii ? areaUtf8 : std::string_view(converted);
    const TSecretBytes keyText =
        FieldsKeyText(passwordUtf8, expiry, dateTextUtf8, TKeyUse::Opening);
    std::string opened;
    try {
        opened = DesencriptarTexto(armoured, AsView(keyText));
    } catch (const EReadError& error) {
        // Under the window's own words, where the armour breaks, as selvanor-cli says it.
        throw EError(ErrorBoxText(error.what()) + "\n" +
                     ArmourFault(AreaTextToWin1252(areaUtf8), std::string(), "el área de texto"));
    } catch (const ESealingError& error) {
        throw EError(SealingFaultMessage(error.Fault(), expiry, dateTextUtf8));
    }
    TWipeStringOnExit wipeOpened(opened);
    return Win1252ToAreaText(opened);
}

namespace {

TWebDateTexts DateTextsOfFormat(const TLocaleDateFormat& format, int year, int month, int day)
{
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

} // namespace

TWebDateTexts DateTexts(std::string_view qtFormat, int year, int month, int day)
{
    return DateTextsOfFormat(DateFormatFromQt(qtFormat), year, month, day);
}

std::optional<TWebDateTexts> WindowsDateTexts(std::string_view localeTag, int year, int month,
                                              int day)
{
    const std::optional<TLocaleDateFormat> format = WindowsDefaultDateFormat(localeTag);
    if (!format)
        return std::nullopt;
    return DateTextsOfFormat(*format, year, month, day);
}

std::string ErrorText(const std::string& message)
{
    return ErrorBoxText(message);
}

} // namespace selvanor::web
