// SPDX-License-Identifier: GPL-3.0-or-later
// Where open stops reading: at the first byte that no armour holds (Base64TextEnd, which the
// sealing tests try with every byte value), looking only at what it has not looked at yet.
#include "cli/OpenInputEnd.h"

#include <gtest/gtest.h>

#include <string>

namespace selvanor::cli {
namespace {

TEST(OpenInputEnd, FirstByteNoArmourHoldsFromWhereItStopped)
{
    const std::string input = std::string(70, 'A') + '#' + std::string(100, 'A') + '\0';
    EXPECT_EQ(OpenInputEnd(input, 0), 70u);
    EXPECT_EQ(OpenInputEnd(input, 71), input.size() - 1);
    EXPECT_EQ(OpenInputEnd(input, input.size()), input.size());
    EXPECT_EQ(OpenInputEnd("", 0), 0u);
    EXPECT_EQ(OpenInputEnd("AAAA====\r\n\t \r\nz+/9", 0), 18u);
    EXPECT_EQ(OpenInputEnd("AAAA-AAAA", 2), 4u);
}

} // namespace
} // namespace selvanor::cli
