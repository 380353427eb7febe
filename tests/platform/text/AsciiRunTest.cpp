// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/AsciiRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvanor {
namespace {

// The run ends at the stop byte or at any byte above 0x7F, wherever it falls in or after the
// 8-byte words the run is tested in.
TEST(AsciiRun, EndsAtTheStopOrTheFirstByteAbove0x7F)
{
    const std::vector<char> enders = {'\n', '\x80', '\xff', '\xc3'};
    for (std::size_t at = 0; at < 24; ++at) {
        for (const char ender : enders) {
            SCOPED_TRACE(testing::Message() << "at " << at << ", byte " << int(ender & 0xFF));
            std::string text(24, 'x');
            text[at] = ender;
            EXPECT_EQ(AsciiRun(text, '\n'), at);
            // Only the first one counts.
            text += '\n';
            EXPECT_EQ(AsciiRun(text, '\n'), at);
        }
    }
}

TEST(AsciiRun, EveryOtherAsciiByteContinuesIt)
{
    std::string all;
    for (int c = 0; c < 0x80; ++c)
        all += static_cast<char>(c);
    struct TCase
    {
        char stop;
        std::size_t run;
    };
    // Bytes that differ from the stop by one bit, or sit next to it, do not stop the run.
    const std::vector<TCase> cases = {{'\r', 13},    {'\n', 10},  {'\0', 0},
                                      {'\x7f', 127}, {'\x01', 1}, {'A', 65}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.stop));
        EXPECT_EQ(AsciiRun(all, c.stop), c.run);
    }
    EXPECT_EQ(AsciiRun(all.substr(1), '\0'), 127u);
    EXPECT_EQ(AsciiRun("", '\n'), 0u);
}

} // namespace
} // namespace selvanor
