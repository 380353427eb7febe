// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/LineBreaks.h"

#include <gtest/gtest.h>

namespace selvanor {
namespace {

TEST(NormalizeLineBreaks, EveryLoneCrOrLfBecomesCrLf)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\r\nb", "a\r\nb"},         {"a\nb\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},     {"a\n\rb", "a\r\n\r\nb"}, // LF CR is two line breaks
        {"\r\r\n\n", "\r\n\r\n\r\n"}, {"", ""},
        {"sin saltos", "sin saltos"}, {std::string("a\0\nb", 4), std::string("a\0\r\nb", 5)},
    };
    for (const auto& [text, normal] : cases)
        EXPECT_EQ(NormalizeLineBreaks(text), normal);
}

} // namespace
} // namespace selvanor
