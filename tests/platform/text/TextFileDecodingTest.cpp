// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/TextFileDecoding.h"

#include "platform/Errors.h"
#include "sealing/TextSealing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvanor {
namespace {

// The bytes of a UTF-16 text, a byte-order mark first, in either byte order.
std::string Utf16File(std::u16string_view units, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

const std::string kSealed = EncriptarTexto("mañana €", "clave");

struct TFileCase
{
    const char* name;
    std::string file;
    TTextFileEncoding encoding;
    std::size_t markSize;
    std::string text; // Windows-1252
};

TEST(TextFileDecoding, EachEditorsFileReadsAsItsAuthorWroteIt)
{
    using enum TTextFileEncoding;
    const std::vector<TFileCase> cases = {
        {"ANSI with accents",
         "ma\xF1"
         "ana \x80\r\n",
         Win1252, 0,
         "ma\xF1"
         "ana \x80\r\n"},
        {"UTF-8 without a mark",
         "ma\xC3\xB1"
         "ana \xE2\x82\xAC\r\n",
         Utf8, 0,
         "ma\xF1"
         "ana \x80\r\n"},
        {"UTF-8 with a mark",
         "\xEF\xBB\xBFma\xC3\xB1"
         "ana \xE2\x82\xAC",
         Utf8, 3,
         "ma\xF1"
         "ana \x80"},
        {"UTF-8 mark before ASCII", "\xEF\xBB\xBFhola", Utf8, 3, "hola"},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", Utf8, 3, ""},
        {"UTF-16 LE with a mark", Utf16File(u"mañana €\r\n", false), Utf16LittleEndian, 2,
         "ma\xF1"
         "ana \x80\r\n"},
        {"UTF-16 BE with a mark", Utf16File(u"mañana €", true), Utf16BigEndian, 2,
         "ma\xF1"
         "ana \x80"},
        {"UTF-16 cut at its first NUL character", Utf16File(std::u16string(u"uno\0dos", 7), false),
         Utf16LittleEndian, 2, "uno"},
        {"pure ASCII", "hola, mundo\n", Win1252, 0, "hola, mundo\n"},
        {"a sealed message", kSealed, Win1252, 0, kSealed},
        {"bytes that are not valid UTF-8", "a\xC3(\xE9\xFF", Win1252, 0, "a\xC3(\xE9\xFF"},
        {"UTF-8 cut short at the end", "ni\xC3", Win1252, 0, "ni\xC3"},
        {"overlong UTF-8 form", "\xC0\xAF", Win1252, 0, "\xC0\xAF"},
        {"UTF-8 surrogate", "\xED\xA0\x80", Win1252, 0, "\xED\xA0\x80"},
        // Only what a control shows counts: valid UTF-8 up to the NUL, bytes after it unseen.
        {"UTF-8 up to its first NUL", std::string("\xC3\xB1\0\xE9", 4), Utf8, 0, "\xF1"},
        {"ANSI up to its first NUL", std::string("\xE9\0\xC3\xB1", 4), Win1252, 0, "\xE9"},
        {"empty", "", Win1252, 0, ""},
    };
    for (const TFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTextFileForm form = TextFileForm(c.file);
        EXPECT_EQ(form.encoding, c.encoding);
        EXPECT_EQ(form.markSize, c.markSize);
        std::string storage;
        EXPECT_EQ(TextFileToWin1252(c.file, storage), c.text);
    }
}

TEST(TextFileDecoding, SingleByteTextIsReadInPlace)
{
    const std::string file = kSealed + std::string(1, '\0') + "resto";
    std::string storage;
    const std::string_view text = TextFileToWin1252(file, storage);
    EXPECT_EQ(text.data(), file.data());
    EXPECT_EQ(text.size(), kSealed.size());
}

TEST(TextFileDecoding, CharacterOutsideWindows1252OrMalformedTextIsRefusedByName)
{
    struct TCase
    {
        const char* name;
        std::string file;
        std::string message;
    };
    const std::vector<TCase> cases = {
        {"UTF-8 emoji",
         "ma\xC3\xB1"
         "ana \xF0\x9F\x98\x80",
         "El carácter «😀» (U+1F600) en la posición 8 no existe en la página de códigos "
         "Windows-1252"},
        // The mark is no character of the text: positions count from the one after it.
        {"UTF-8 with a mark, Cyrillic", "\xEF\xBB\xBF\xD0\x96",
         "El carácter «Ж» (U+0416) en la posición 1 no existe en la página de códigos "
         "Windows-1252"},
        {"UTF-16 LE, Greek", Utf16File(u"año λ", false),
         "El carácter «λ» (U+03BB) en la posición 5 no existe en la página de códigos "
         "Windows-1252"},
        {"UTF-16 BE, a pair of surrogates", Utf16File(u"a😀", true),
         "El carácter «😀» (U+1F600) en la posición 2 no existe en la página de códigos "
         "Windows-1252"},
        {"UTF-8 mark before bytes that are not UTF-8", "\xEF\xBB\xBFno\xE9",
         "El texto no es UTF-8 válido en la posición 3"},
        {"UTF-16 lone surrogate",
         Utf16File(std::u16string(u"ab\xD800"
                                  "c",
                                  4),
                   false),
         "El texto no es UTF-16 válido en la posición 3"},
        {"UTF-16 with an odd byte at the end", Utf16File(u"ab", false) + "c",
         "El texto no es UTF-16 válido en la posición 3"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string storage;
        try {
            TextFileToWin1252(c.file, storage);
            ADD_FAILURE() << "read";
        } catch (const EError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

} // namespace
} // namespace selvanor
