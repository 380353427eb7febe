// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/ConstantTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace selvanor {
namespace {

TEST(ConstantTime, IsZeroLooksAtEveryByte)
{
    EXPECT_TRUE(ConstantTimeIsZero(nullptr, 0));
    for (std::size_t size = 1; size <= 17; ++size) {
        std::vector<std::uint8_t> bytes(size, 0);
        EXPECT_TRUE(ConstantTimeIsZero(bytes.data(), size)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            for (const std::uint8_t value : {0x01, 0x80, 0xFF}) {
                bytes[at] = value;
                EXPECT_FALSE(ConstantTimeIsZero(bytes.data(), size)) << size << " " << at;
                bytes[at] = 0;
            }
        }
    }
}

} // namespace
} // namespace selvanor
