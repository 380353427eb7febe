// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/InPlaceOpening.h"
#include "reference/Base64Stream.h"

#include "StepByStepSealing.h"
#include "TestData.h"
#include "platform/Errors.h"
#include "sealing/Base64.h"

#include <gtest/gtest.h>

#include <random>

namespace selvanor {
namespace {

struct TOpenCase
{
    const char* name;
    std::size_t textBytes;
    std::int32_t header; // what the header is changed to; -1 keeps it
};

// The opened text comes out at the buffer's start and nothing of it, the zero fill of its last
// block included, stays in the rest of the buffer.
TEST(OpenInPlace, TextAtTheStartAndTheRestWiped)
{
    std::mt19937 random(3);
    const std::vector<TOpenCase> cases = {
        {"empty", 0, -1},
        {"one short block", 5, -1},
        {"whole blocks", 64, -1},
        {"long", 100000, -1},
        {"length grown to the last block's end", 200, 208},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text(c.textBytes, '\0');
        for (auto& ch : text)
            ch = static_cast<char>(random() | 1); // no zero bytes, so that a leftover shows
        std::string armoured = test::SealStepByStep(text, "k");
        if (c.header >= 0) {
            std::vector<std::uint8_t> sealed(Base64DecodedBound(armoured.size()));
            const std::size_t bytes = *Base64DecodeTo(armoured, sealed.data());
            for (int i = 0; i < 4; ++i)
                sealed[i] = static_cast<std::uint8_t>(c.header >> (8 * i));
            armoured = Base64Encode(sealed.data(), static_cast<std::int32_t>(bytes));
            text.resize(static_cast<std::size_t>(c.header));
        }
        std::vector<std::uint8_t> buffer(OpenInPlaceBufferBytes(armoured.size()), 0xEE);
        const std::size_t length = OpenInPlace(armoured, "k", buffer.data());
        ASSERT_EQ(length, text.size());
        EXPECT_EQ(test::ToHex(std::string(buffer.begin(), buffer.begin() + length)),
                  test::ToHex(text));
        EXPECT_EQ(test::ToHex(test::OpenStepByStep(armoured, "k")), test::ToHex(text));
        for (std::size_t i = length; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 0) << "byte " << i << " of " << buffer.size();
    }
}

TEST(OpenInPlace, SameErrorsAsOpening)
{
    std::vector<std::uint8_t> buffer(OpenInPlaceBufferBytes(16));
    EXPECT_THROW(OpenInPlace("AAA=", "k", buffer.data()), EReadError);
    EXPECT_THROW(OpenInPlace("Zm9v!", "k", buffer.data()), EReadError);
    // A length of 100 bytes over no blocks at all.
    EXPECT_THROW(OpenInPlace("ZAAAAA==", "k", buffer.data()), EError);
}

} // namespace
} // namespace selvanor
