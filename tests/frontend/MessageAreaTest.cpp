// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/MessageArea.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvanor {
namespace {

TEST(MessageArea, LoadedFileIsDecodedCutAtNulWithItsLineBreaksMadeCrLf)
{
    struct TCase
    {
        const char* name;
        std::string file;
        std::string text;
    };
    const std::vector<TCase> cases = {
        {"CR LF kept", "a\r\nb", "a\r\nb"},
        {"lone LF", "a\nb\n", "a\r\nb\r\n"},
        {"lone CR", "a\rb", "a\r\nb"},
        {"LF CR is two line breaks", "a\n\rb", "a\r\n\r\nb"},
        {"bytes that are not UTF-8 kept as they are", "\xF1\x80\xFF", "\xF1\x80\xFF"},
        // Today's editors' files: the same text in the area's Windows-1252.
        {"UTF-8 with LF",
         "ma\xC3\xB1"
         "ana \xE2\x82\xAC\n",
         "ma\xF1"
         "ana \x80\r\n"},
        {"UTF-8 mark left out",
         "\xEF\xBB\xBF"
         "a\rb",
         "a\r\nb"},
        {"UTF-16 LE with a mark", std::string("\xFF\xFE\xF1\0\n\0", 6), "\xF1\r\n"},
        {"UTF-16 BE with a mark", std::string("\xFE\xFF\0\xF1\0\r", 6), "\xF1\r\n"},
        {"cut at the first NUL", std::string("uno\0dos\n", 8), "uno"},
        {"NUL first", std::string("\0texto", 6), ""},
        {"empty", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadedFileText(c.file), c.text);
    }
}

TEST(MessageArea, LoadedFileWithACharacterOutsideWindows1252IsRefusedByName)
{
    try {
        LoadedFileText("\xEF\xBB\xBFhola \xE2\x86\x92");
        ADD_FAILURE() << "loaded";
    } catch (const EError& error) {
        EXPECT_STREQ(error.what(), "El carácter «→» (U+2192) en la posición 6 no existe en la "
                                   "página de códigos Windows-1252");
    }
}

TEST(MessageArea, LoadedFileLongerThanTheAreaIsRefused)
{
    struct TCase
    {
        const char* name;
        std::string file;
        bool fits;
    };
    const std::string full(kAreaCapacityBytes, 'x');
    const std::vector<TCase> cases = {
        {"exactly the capacity", full, true},
        {"one byte more", full + "x", false},
        {"one byte more after a NUL", full + std::string(1, '\0') + "x", true},
        // Counted as saved: two lone LFs grow by two bytes.
        {"lone LFs that pass it once made CR LF", full.substr(2) + "\n\n", false},
        {"CR LF pairs that fit", full.substr(4) + "\r\n\r\n", true},
        // Counted once decoded: a UTF-8 mark and two-byte characters take less room.
        {"UTF-8 longer than the area that fits once decoded",
         "\xEF\xBB\xBF" + full.substr(1) + "\xC3\xB1", true},
        {"UTF-8 that passes it once decoded", full + "\xC3\xB1", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fits) {
            EXPECT_NO_THROW(LoadedFileText(c.file));
            continue;
        }
        try {
            LoadedFileText(c.file);
            ADD_FAILURE() << "loaded";
        } catch (const EError& error) {
            EXPECT_STREQ(error.what(), kAreaCapacityExceeded);
        }
    }
}

} // namespace
} // namespace selvanor
