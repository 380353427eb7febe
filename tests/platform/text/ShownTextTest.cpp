// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/ShownText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvanor {
namespace {

TEST(ShownText, ControlCharactersAndBrokenBytesAreEscaped)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"15/12/2026", "15/12/2026"},
        {"año ✓", "año ✓"},
        {"x\x1B[2J", "x\\x1B[2J"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
        {"del\x7F", "del\\x7F"},
        {"c1\xC2\x85", "c1\\xC2\\x85"}, // U+0085, NEXT LINE
        {"latin1 \xF1", "latin1 \\xF1"},
        {"cut \xE2\x9C", "cut \\xE2\\x9C"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(EscapedForMessage(text), shown);
    }
    EXPECT_EQ(QuotedForMessage("a\nb"), "«a\\x0Ab»");
}

} // namespace
} // namespace selvanor
