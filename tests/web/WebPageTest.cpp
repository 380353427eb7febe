// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WebPage.h"

#include "frontend/ExpiryKeyText.h"
#include "frontend/MessageArea.h"
#include "frontend/SealingMessages.h"
#include "platform/Errors.h"
#include "sealing/OpeningErrors.h"
#include "sealing/SealedFormat.h"
#include "sealing/TextSealing.h"
#include "web/AreaRefusal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvanor::web {
namespace {

struct TConversionCase
{
    const char* name;
    std::string in;
    std::string out;
};

TEST(WebPage, FilesBecomeAreaText)
{
    const std::vector<TConversionCase> files = {
        {"every line break", "a\nb\rc\r\nd\n\re", "a\nb\nc\nd\n\ne"},
        {"cut at NUL before normalising", std::string("x\r\0\ny", 5), "x\n"},
        {"empty", "", ""},
    };
    for (const auto& c : files) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileBytesToAreaText(c.in), c.out);
    }
}

// The page's file-load path reads today's editors' files as the window does; the area's text
// is UTF-8 on the page's side.
TEST(WebPage, FilesOfTodaysEditorsBecomeTheTextTheirAuthorsWrote)
{
    const std::string sealed = EncriptarTexto("ma\xF1"
                                              "ana \x80",
                                              "clave");
    std::string sealedText = sealed;
    for (std::size_t at = sealedText.find('\r'); at != std::string::npos;
         at = sealedText.find('\r', at))
        sealedText.erase(at, 1);
    const std::vector<TConversionCase> files = {
        {"ANSI with accents",
         "ma\xF1"
         "ana \x80\r\n",
         "mañana €\n"},
        {"UTF-8 without a mark",
         "ma\xC3\xB1"
         "ana \xE2\x82\xAC\r\n",
         "mañana €\n"},
        {"UTF-8 with a mark",
         "\xEF\xBB\xBFma\xC3\xB1"
         "ana \xE2\x82\xAC",
         "mañana €"},
        {"UTF-16 LE with a mark", std::string("\xFF\xFEm\0\xF1\0\r\0\n\0\xAC\x20", 12), "mñ\n€"},
        {"UTF-16 BE with a mark", std::string("\xFE\xFF\0m\0\xF1\0\n\x20\xAC", 10), "mñ\n€"},
        {"pure ASCII", "hola\nmundo", "hola\nmundo"},
        {"a sealed message", sealed, sealedText},
        {"bytes that are not UTF-8", "a\xC3(\xE9", "aÃ(é"},
    };
    for (const auto& c : files) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileBytesToAreaText(c.in), c.out);
    }
    try {
        FileBytesToAreaText("ir \xE2\x86\x92 ya");
        ADD_FAILURE() << "loaded";
    } catch (const EError& error) {
        EXPECT_STREQ(error.what(), "El carácter «→» (U+2192) en la posición 4 no existe en la "
                                   "página de códigos Windows-1252");
    }
}

TEST(WebPage, ModesAreTheWindowsItems)
{
    EXPECT_EQ(ExpiryOfMode(0), TExpiry::None);
    EXPECT_EQ(ExpiryOfMode(1), TExpiry::Day);
    EXPECT_EQ(ExpiryOfMode(2), TExpiry::Month);
    EXPECT_EQ(ExpiryOfMode(3), TExpiry::Year);
    EXPECT_THROW(ExpiryOfMode(-1), EError);
    EXPECT_THROW(ExpiryOfMode(4), EError);
}

TEST(WebPage, SealsAsTheWindowAndOpensBack)
{
    // printf hola | SELVANOR_PASSWORD=k selvanor-cli seal (its CR LF shown as LF)
    EXPECT_EQ(SealAreaText("hola", "k", TExpiry::None, ""), "BAAAANHwsjh3SEhUce6lcf90lq8=\n");
    const std::string letter = "Año nuevo: 5 € por niño\n\nsegunda línea";
    const std::vector<std::pair<TExpiry, const char*>> modes = {
        {TExpiry::None, ""}, {TExpiry::Day, "13/12/2025"}, {TExpiry::Year, "2025"}};
    for (const auto& [expiry, date] : modes) {
        SCOPED_TRACE(date);
        const std::string sealed = SealAreaText(letter, "clave", expiry, date);
        EXPECT_EQ(sealed.find('\r'), std::string::npos);
        EXPECT_EQ(OpenAreaText(sealed, "clave", expiry, date), letter);
        // The date text is part of the key.
        EXPECT_NE(SealAreaText(letter, "clave", TExpiry::Day, "13/12/2026"), sealed);
    }
}

// The page writes the armour piece by piece with LF alone: the same text as the armour whole,
// shown in the area, at the lengths where a line, a piece or the last line ends.
TEST(WebPage, SealedTextIsTheArmourWithLineFeeds)
{
    const std::vector<std::size_t> lengths = {0, 1, 44, 45, 107, 49148, 49149, 49196, 100000};
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        const std::string sealed = SealAreaText(text, "clave", TExpiry::None, "");
        EXPECT_EQ(sealed, Win1252ToAreaText(EncriptarTexto(text, "clave")));
        EXPECT_EQ(OpenAreaText(sealed, "clave", TExpiry::None, ""), text);
    }
}

TEST(WebPage, TheWindowsMessages)
{
    // 26 bytes sealed under "clave" with no expiry: the last block has 6 zero bytes after them.
    const std::string sealed =
        SealAreaText("un texto de veintisiete b.", "clave", TExpiry::None, "");
    const std::vector<TAreaRefusal> cases = {
        {"empty password, sealing", "hola", "", TExpiry::None, "", false,
         "Se requiere de un password para continuar"},
        {"empty password, opening", "hola", "", TExpiry::None, "", true,
         "Se requiere de un password para continuar"},
        // The window's words, then where the armour breaks, as selvanor-cli says it.
        {"empty area", "", "k", TExpiry::None, "", true,
         "Stream read error.\nno hay ningún mensaje encriptado en el área de texto"},
        {"rejected armour", "no es base64!", "k", TExpiry::None, "", true,
         "Stream read error.\nlínea 1, columna 13: «!» no es un carácter de base64"},
        {"rejected on the second line", "BAAAANHw\ns=h3SEhU", "k", TExpiry::None, "", true,
         "Stream read error.\nlínea 2, columna 2: «=» fuera de lugar"},
        // Armour that is not plain ASCII is converted before it is decoded.
        {"a Windows-1252 letter in the armour", "BAAAANHw\r\nsñh3SEhU", "k", TExpiry::None, "",
         true, "Stream read error.\nlínea 2, columna 2: el byte 0xF1 no es un carácter de base64"},
        {"a character outside the code page", "BAAAANHw\nĀ", "k", TExpiry::None, "", true,
         "El carácter «Ā» (U+0100) en la posición 10 no existe en la página de códigos "
         "Windows-1252"},
        {"a NUL in the armour", std::string("BAAAANHw\0", 9), "k", TExpiry::None, "", true,
         "Stream read error.\nlínea 1, columna 9: el byte 0x00 no es un carácter de base64"},
        // A header claiming 255 bytes in front of one block.
        {"damaged header", "/wAAAAAAAAAAAAAAAAAAAAAAAAA=", "k", TExpiry::None, "", true,
         "El mensaje encriptado está incompleto o dañado"},
        {"wrong password", sealed, "clavo", TExpiry::None, "", true,
         KeyMismatchMessage(TExpiry::None, "")},
        {"wrong date text", sealed, "clave", TExpiry::Month, "12/2026", true,
         KeyMismatchMessage(TExpiry::Month, "12/2026")},
        {"empty date text, sealing", "hola", "k", TExpiry::Year, "", false,
         "La caducidad elegida necesita un texto de fecha: con el campo vacío, el mensaje no "
         "caducaría. Escriba la fecha o encripte sin caducidad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string refusal = RefusalOf(c);
        EXPECT_EQ(refusal, c.message);
        EXPECT_EQ(ErrorText(refusal), c.message + ".");
    }
    // An expiry the key cannot hold is refused for sealing only: 23 + 10 bytes.
    const std::string password(23, 'p');
    EXPECT_THROW(SealAreaText("hola", password, TExpiry::Day, "15/12/2026"), EError);
    // As another copy of the program sealed it, under the first 32 bytes of the key text.
    const std::string otherCopy =
        Win1252ToAreaText(EncriptarTexto("hola", password + "15/12/2026"));
    EXPECT_EQ(OpenAreaText(otherCopy, password, TExpiry::Day, "15/12/2026"), "hola");
    EXPECT_EQ(OpenAreaText(otherCopy, password, TExpiry::Day, "15/12/2029"), "hola");
}

// The area holds 64 MiB counted with CR LF, as the window's: sealing refuses a text whose armour
// would be larger, and seals the longest text whose armour fits.
TEST(WebPage, SealingKeepsToTheAreasCapacity)
{
    std::size_t longest = 0;
    while (ArmouredSize(SealedBytes(longest + 1)) <= kAreaCapacityBytes)
        longest += 1 << 12;
    while (ArmouredSize(SealedBytes(longest)) > kAreaCapacityBytes)
        --longest;
    const std::string fits(longest, 'a');
    EXPECT_LE(SealAreaText(fits, "k", TExpiry::None, "").size(), kAreaCapacityBytes);
    const std::string over(longest + 1, 'a');
    try {
        SealAreaText(over, "k", TExpiry::None, "");
        ADD_FAILURE() << "a text of " << over.size() << " bytes sealed";
    } catch (const EError& error) {
        EXPECT_STREQ(error.what(), kAreaCapacityExceeded);
    }
}

TEST(WebPage, DateFieldsFromTheBrowsersShortDate)
{
    struct TCase
    {
        const char* qtFormat;
        const char* day;
        const char* month;
        const char* year;
        bool error;
    };
    const std::vector<TCase> cases = {
        {"dd/MM/yyyy", "13/12/2025", "12/2025", "2025", false},
        {"d/M/yy", "13/12/25", "12/2025", "2025", false},
        {"M/d/yy", "12/13/25", "12/2025", "2025", false},
        {"yyyy-MM-dd", "2025-12-13", "12-2025", "2025", false},
        {"dd.MM.yy", "13.12.25", "12.2025", "2025", false},
        // A month name does not read back: the window's design-time texts stay.
        {"d MMM yyyy", "13 Dec 2025", "01/2011", "2011", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtFormat);
        const TWebDateTexts texts = DateTexts(c.qtFormat, 2025, 12, 13);
        EXPECT_EQ(texts.dayText, c.day);
        EXPECT_EQ(texts.monthText, c.month);
        EXPECT_EQ(texts.yearText, c.year);
        EXPECT_EQ(!texts.error.empty(), c.error) << texts.error;
    }
}

TEST(WebPage, DateFieldsFromWindowsShortDateOfTheBrowsersLocale)
{
    struct TCase
    {
        const char* tag;
        const char* day; // null: the table does not have the locale
        const char* month;
    };
    const std::vector<TCase> cases = {
        {"es-ES", "13/12/2025", "12/2025"}, {"es-MX", "13/12/2025", "12/2025"},
        {"en-US", "12/13/2025", "12/2025"}, {"de", "13.12.2025", "12.2025"},
        {"ko-KR", "2025-12-13", "12-2025"}, {"lt-LT", nullptr, nullptr},
        {"fa-IR", nullptr, nullptr},        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::optional<TWebDateTexts> texts = WindowsDateTexts(c.tag, 2025, 12, 13);
        ASSERT_EQ(texts.has_value(), c.day != nullptr);
        if (!texts)
            continue;
        EXPECT_EQ(texts->dayText, c.day);
        EXPECT_EQ(texts->monthText, c.month);
        EXPECT_EQ(texts->yearText, "2025");
        EXPECT_EQ(texts->error, "");
    }
}

} // namespace
} // namespace selvanor::web
