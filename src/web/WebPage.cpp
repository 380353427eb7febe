// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WebPage.h"

#include "frontend/ArmourFault.h"
#include "frontend/ExpiryKeyText.h"
#include "frontend/FrontEndTexts.h"
#include "frontend/MessageArea.h"
#include "platform/Errors.h"
#include "platform/dates/LocaleDateFormat.h"
#include "platform/system/SecureWipe.h"
#include "platform/text/Win1252.h"
#include "sealing/OpeningErrors.h"
#include "sealing/TextSealing.h"

#include <cstdint>
#include <string>

namespace selvanor::web {

namespace {

bool IsLineBreak(char32_t c)
{
    return c == U'\n' || c == 0x2028 || c == 0x2029;
}

// UTF-8 to Windows-1252 with the area's rule for LF. Writes into out, which the caller may
// wipe. ASCII other than LF, the bulk of any text, is copied as it is checked.
void ToBytes(std::string_view utf8, std::string& out)
{
    // Every LF may gain a CR; every other character takes at most as many bytes as in UTF-8.
    std::size_t room = utf8.size();
    for (const char c : utf8)
        room += c == '\n' ? 1 : 0;
    out.assign(room, '\0');
    char* to = out.data();
    std::size_t used = 0;
    std::size_t position = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        ++position;
        if (byte < 0x80 && byte != '\n') {
            to[used++] = static_cast<char>(byte);
            previous = byte;
            ++i;
            continue;
        }
        char32_t c = 0;
        if (!DecodeUtf8(utf8, i, c))
            throw EError(UnmappableCharacterMessage(0xFFFD, position));
        if (IsLineBreak(c)) {
            if (previous != U'\r')
                to[used++] = '\r';
            to[used++] = '\n';
        } else {
            std::uint8_t mapped = 0;
            if (!UnicodeToWin1252(c, mapped))
                throw EError(UnmappableCharacterMessage(c, position));
            to[used++] = static_cast<char>(mapped);
        }
        previous = c;
    }
    out.resize(used);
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
    ToBytes(utf8, bytes);
    return bytes;
}

std::string BytesToAreaText(std::string_view bytes)
{
    const std::string_view shown = bytes.substr(0, bytes.find('\0'));
    // Sized first: ASCII stays one byte, the rest of the code page takes two or three in UTF-8.
    std::size_t size = 0;
    for (const char c : shown) {
        const auto byte = static_cast<std::uint8_t>(c);
        size += byte < 0x80 ? 1 : byte < 0xA0 && Win1252ToUnicode(byte) > 0x7FF ? 3 : 2;
    }
    std::string text(size, '\0');
    std::size_t used = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(shown[i]);
        if (byte == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n')
            continue; // the LF that follows stands for the pair
        if (byte < 0x80) {
            text[used++] = static_cast<char>(byte);
            continue;
        }
        std::string encoded;
        AppendUtf8(encoded, Win1252ToUnicode(byte));
        for (const char c : encoded)
            text[used++] = c;
    }
    text.resize(used);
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

std::string SealAreaText(std::string_view areaUtf8, std::string_view passwordUtf8, TExpiry expiry,
                         std::string_view dateTextUtf8)
{
    RequirePassword(passwordUtf8);
    std::string text = AreaTextToBytes(areaUtf8);
    TWipeStringOnExit wipeText(text);
    const TSecretBytes keyText =
        FieldsKeyText(passwordUtf8, expiry, dateTextUtf8, TKeyUse::Sealing);
    return BytesToAreaText(EncriptarTexto(text, AsView(keyText)));
}

std::string OpenAreaText(std::string_view areaUtf8, std::string_view passwordUtf8, TExpiry expiry,
                         std::string_view dateTextUtf8)
{
    RequirePassword(passwordUtf8);
    const std::string armoured = AreaTextToBytes(areaUtf8);
    const TSecretBytes keyText =
        FieldsKeyText(passwordUtf8, expiry, dateTextUtf8, TKeyUse::Opening);
    std::string opened;
    try {
        opened = DesencriptarTexto(armoured, AsView(keyText));
    } catch (const EReadError& error) {
        // Under the window's own words, where the armour breaks, as selvanor-cli says it.
        throw EError(ErrorBoxText(error.what()) + "\n" +
                     ArmourFault(armoured, std::string(), "el área de texto"));
    } catch (const EKeyMismatch&) {
        throw EError(KeyMismatchMessage(expiry, dateTextUtf8));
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
