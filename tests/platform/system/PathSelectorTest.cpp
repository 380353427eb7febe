// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/PathSelector.h"

#include <gtest/gtest.h>

#include <vector>

namespace selvanor {
namespace {

// A family of three, the slowest one everywhere, the other two behind a processor feature each.
enum class TFakePath
{
    Slow,
    Middle,
    Fast
};

constexpr TPathFamily<TFakePath, 3> kFake = {
    {"slow", "middle", "fast"},
    "best",
    {nullptr, &TCpuFeatures::avx2, &TCpuFeatures::avx512},
};

TCpuFeatures Cpu(bool avx2, bool avx512)
{
    TCpuFeatures cpu;
    cpu.avx2 = avx2;
    cpu.avx512 = avx512;
    return cpu;
}

struct TNameCase
{
    const char* list;
    std::optional<TFakePath> path;
};

TEST(PathFamily, NamedInAForcePathList)
{
    const std::vector<TNameCase> cases = {
        {"", std::nullopt},
        {"other", std::nullopt},
        {"slow", TFakePath::Slow},
        {"other,middle", TFakePath::Middle},
        {"fast", TFakePath::Fast},
        {"best", TFakePath::Fast},
        {"fast,slow", TFakePath::Slow},
        {"slow, best ", TFakePath::Fast},
        {"MIDDLE", std::nullopt},
        {"mid", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(kFake.NamedIn(c.list), c.path);
    }
}

TEST(PathFamily, NamesAreTheWordsOfTheList)
{
    EXPECT_EQ(kFake.Name(TFakePath::Slow), "slow");
    EXPECT_EQ(kFake.Name(TFakePath::Middle), "middle");
    EXPECT_EQ(kFake.Name(TFakePath::Fast), "fast");
    EXPECT_EQ(kFake.Name(static_cast<TFakePath>(7)), "slow");
    for (const TFakePath path : {TFakePath::Slow, TFakePath::Middle, TFakePath::Fast})
        EXPECT_EQ(kFake.NamedIn(kFake.Name(path)), path);
}

struct TChoiceCase
{
    bool avx2;
    bool avx512;
    TFakePath ceiling;
    TFakePath chosen;
};

TEST(PathFamily, FastestAvailableUpToACeiling)
{
    const std::vector<TChoiceCase> cases = {
        {false, false, TFakePath::Fast, TFakePath::Slow},
        {true, false, TFakePath::Fast, TFakePath::Middle},
        {false, true, TFakePath::Fast, TFakePath::Fast},
        {false, true, TFakePath::Middle, TFakePath::Slow}, // no step up past the ceiling
        {true, true, TFakePath::Fast, TFakePath::Fast},
        {true, true, TFakePath::Middle, TFakePath::Middle},
        {true, true, TFakePath::Slow, TFakePath::Slow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "avx2 " << c.avx2 << ", avx512 " << c.avx512
                                          << ", up to " << kFake.Name(c.ceiling));
        const TCpuFeatures cpu = Cpu(c.avx2, c.avx512);
        EXPECT_TRUE(kFake.Available(TFakePath::Slow, cpu));
        EXPECT_EQ(kFake.Available(TFakePath::Middle, cpu), c.avx2);
        EXPECT_EQ(kFake.Available(TFakePath::Fast, cpu), c.avx512);
        EXPECT_EQ(kFake.FastestUpTo(c.ceiling, cpu), c.chosen);
    }
}

struct TEnvironmentCase
{
    const char* list;
    bool avx2;
    TFakePath active;
};

TEST(PathSelector, ChoosesFromTheListAndTheProcessor)
{
    const std::vector<TEnvironmentCase> cases = {
        {"", true, TFakePath::Middle},        {"", false, TFakePath::Slow},
        {"unknown", true, TFakePath::Middle}, {"slow", true, TFakePath::Slow},
        {"middle", false, TFakePath::Slow},   {"fast", true, TFakePath::Middle},
        {"best", true, TFakePath::Middle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const TPathSelector<TFakePath, 3> selector(kFake, Cpu(c.avx2, false), c.list);
        EXPECT_EQ(selector.Active(), c.active);
    }
}

TEST(PathSelector, ForcingAndResetting)
{
    TPathSelector<TFakePath, 3> selector(kFake, Cpu(true, false), "slow");
    EXPECT_EQ(selector.Active(), TFakePath::Slow);

    EXPECT_TRUE(selector.Force(TFakePath::Middle));
    EXPECT_EQ(selector.Active(), TFakePath::Middle);

    EXPECT_FALSE(selector.Force(TFakePath::Fast)); // the processor lacks it: nothing changes
    EXPECT_EQ(selector.Active(), TFakePath::Middle);

    EXPECT_TRUE(selector.Force(TFakePath::Slow));
    EXPECT_EQ(selector.Active(), TFakePath::Slow);
    EXPECT_TRUE(selector.Force(TFakePath::Middle));

    selector.Reset();
    EXPECT_EQ(selector.Active(), TFakePath::Slow);
}

TEST(PathSelector, SelectorsOfOneFamilyAreApart)
{
    TPathSelector<TFakePath, 3> first(kFake, Cpu(true, true), "");
    const TPathSelector<TFakePath, 3> second(kFake, Cpu(true, true), "");
    EXPECT_TRUE(first.Force(TFakePath::Slow));
    EXPECT_EQ(first.Active(), TFakePath::Slow);
    EXPECT_EQ(second.Active(), TFakePath::Fast);
}

} // namespace
} // namespace selvanor
