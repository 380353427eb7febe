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

TEST(OpenInputEnd, AgesFormsAreReadWhole)
{
    const std::string armour = "\r\n -----BEGIN AGE ENCRYPTED FILE-----\nYWdl\n"
                               "-----END AGE ENCRYPTED FILE-----\n";
    EXPECT_EQ(OpenInputEnd(armour, 0), armour.size());
    EXPECT_EQ(OpenInputEnd(armour + "#", 0), armour.size());
    EXPECT_EQ(OpenInputEnd(" -----BEGIN AGE", 0), 15u);
    // Not age's armour: the dash stops it as before.
    EXPECT_EQ(OpenInputEnd("-----BEGIN PGP MESSAGE-----", 0), 0u);
    const std::string binary = std::string("age-encryption.org/v1\n-> scrypt \0\xff", 34);
    EXPECT_EQ(OpenInputEnd(binary, 0), binary.size());
    EXPECT_EQ(OpenInputEnd("age-enc", 0), 7u);
    EXPECT_EQ(OpenInputEnd("agf\x01", 0), 3u);
}

} // namespace
} // namespace selvanor::cli
