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
        // A right-to-left override shows "gpj.exe" as "exe.jpg"; the other direction marks,
        // embeddings and isolates, and the line and paragraph separators.
        {"a\u202Egpj.exe", "a\\xE2\\x80\\xAEgpj.exe"},
        {"\u200E\u200F\u061C", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xD8\\x9C"},
        {"\u202A\u202B\u202C\u202D",
         "\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAC\\xE2\\x80\\xAD"},
        {"\u2066\u2069", "\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},
        {"\u2028\u2029", "\\xE2\\x80\\xA8\\xE2\\x80\\xA9"},
        // Their neighbours stay: a zero-width joiner, an en dash, the word joiner.
        {"\u200D\u2013\u2060", "\u200D\u2013\u2060"},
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
