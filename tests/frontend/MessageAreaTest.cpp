// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/MessageArea.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvanor {
namespace {

TEST(MessageArea, LoadedFileIsCutAtNulWithItsLineBreaksMadeCrLf)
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
        {"bytes kept as they are", "\xF1\x80\xFF", "\xF1\x80\xFF"},
        {"cut at the first NUL", std::string("uno\0dos\n", 8), "uno"},
        {"NUL first", std::string("\0texto", 6), ""},
        {"empty", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadedFileText(c.file), c.text);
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
