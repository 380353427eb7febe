// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/SecureWipe.h"

#include "platform/system/WipeRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace selvanor {
namespace {

TEST(SecureWipe, ZeroesExactlyTheRangeAndShowsItToTheObserver)
{
    test::TWipeRecorder recorder;
    char buffer[12] = {'<', '<', 's', 'e', 'c', 'r', 'e', 't', 'o', '!', '>', '>'};
    SecureWipe(buffer + 2, 8);
    EXPECT_EQ(std::string(buffer, 12), std::string("<<") + std::string(8, '\0') + ">>");
    ASSERT_EQ(recorder.wipes.size(), 1u);
    EXPECT_EQ(recorder.wipes[0].before, "secreto!");
    EXPECT_TRUE(recorder.wipes[0].zeroAfter);

    SecureWipe(nullptr, 8);
    SecureWipe(buffer, 0);
    EXPECT_EQ(recorder.wipes.size(), 1u) << "nothing to wipe, nothing observed";
}

TEST(SecureWipe, ObserversNestAndComeOff)
{
    char buffer[4] = {'a', 'b', 'c', 'd'};
    test::TWipeRecorder outer;
    {
        test::TWipeRecorder inner;
        SecureWipe(buffer, 2);
        EXPECT_EQ(inner.wipes.size(), 1u);
    }
    SecureWipe(buffer + 2, 2);
    ASSERT_EQ(outer.wipes.size(), 1u) << "the inner recorder had the first wipe";
    EXPECT_EQ(outer.wipes[0].before, "cd");
}

TEST(SecureWipe, ScopeGuardsWipeOnEveryPath)
{
    test::TWipeRecorder recorder;
    struct TSecret
    {
        char bytes[6] = {'c', 'l', 'a', 'v', 'e', '1'};
    } secret;
    {
        TWipeOnExit wipe(secret);
    }
    try {
        TSecret another;
        TWipeOnExit wipe(another);
        throw std::runtime_error("falla");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(recorder.CountHolding("clave1"), 2) << "normal exit and exception";

    // A string's whole buffer goes, also what lies past its size after it was cut.
    std::string text(40, 'x');
    text.replace(30, 8, "restante");
    text.resize(10);
    {
        TWipeStringOnExit wipe(text);
    }
    EXPECT_EQ(recorder.CountHolding("restante"), 1);
    EXPECT_EQ(recorder.wipes.back().before.size(), text.capacity());
    EXPECT_TRUE(recorder.AllEndedZero());
}

// A key held in a TSecret is wiped whole when its scope ends, also when an error unwinds it.
TEST(SecureWipe, SecretsWipeThemselvesOnEveryPath)
{
    using TKey = std::array<std::uint32_t, 4>;
    test::TWipeRecorder recorder;
    const TKey value = {0x61766C63, 0x31, 0x32, 0x33}; // "clav" in the first word
    {
        TSecret<TKey> key;
        *key = value;
        EXPECT_EQ(key->size(), 4u);
    }
    try {
        TSecret<TKey> key;
        *key = value;
        throw std::runtime_error("falla");
    } catch (const std::runtime_error&) {
    }
    const std::string bytes(reinterpret_cast<const char*>(value.data()), sizeof(TKey));
    EXPECT_EQ(recorder.CountExactly(bytes), 2) << "normal exit and exception, the whole key";
    EXPECT_TRUE(recorder.AllEndedZero());
}

} // namespace
} // namespace selvanor
