#include "sealing/ArmourPath.h"

#include "platform/ForcedPath.h"

#include <gtest/gtest.h>

namespace selvanor {
namespace {

struct TNameCase
{
    const char* list;
    std::optional<TArmourPath> path;
};

TEST(ArmourPath, NamedInAForcePathList)
{
    const std::vector<TNameCase> cases = {
        {"", std::nullopt},
        {"aesni", std::nullopt},
        {"scalar", TArmourPath::Scalar},
        {"aesni,scalar", TArmourPath::Scalar},
        {"avx2,vaes256", TArmourPath::Avx2},
        {"avx512", TArmourPath::Avx512},
        {"simd", TArmourPath::Avx512},
        {"avx512,scalar", TArmourPath::Scalar},
        {"SIMD", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(ArmourPathNamedIn(c.list), c.path);
    }
}

TEST(ArmourPath, NamesAreTheWordsOfTheList)
{
    for (const TArmourPath path : kArmourPaths)
        EXPECT_EQ(ArmourPathNamedIn(ArmourPathName(path)), path);
}

TEST(ArmourPath, FastestUpToACeilingIsAvailableAndNoFaster)
{
    EXPECT_TRUE(ArmourPathAvailable(TArmourPath::Scalar));
    for (const TArmourPath ceiling : kArmourPaths) {
        SCOPED_TRACE(ArmourPathName(ceiling));
        const TArmourPath chosen = FastestArmourPathUpTo(ceiling);
        EXPECT_TRUE(ArmourPathAvailable(chosen));
        EXPECT_LE(static_cast<int>(chosen), static_cast<int>(ceiling));
        if (ArmourPathAvailable(ceiling)) {
            EXPECT_EQ(chosen, ceiling);
        }
    }
}

TEST(ArmourPath, ForcingAndResetting)
{
    const TArmourPath fromEnvironment =
        FastestArmourPathUpTo(ArmourPathNamedIn(ForcedPathList()).value_or(TArmourPath::Avx512));
    EXPECT_EQ(ActiveArmourPath(), fromEnvironment);
    for (const TArmourPath path : kArmourPaths) {
        SCOPED_TRACE(ArmourPathName(path));
        const TArmourPath before = ActiveArmourPath();
        const bool forced = ForceArmourPath(path);
        EXPECT_EQ(forced, ArmourPathAvailable(path));
        EXPECT_EQ(ActiveArmourPath(), forced ? path : before);
    }
    ResetArmourPath();
    EXPECT_EQ(ActiveArmourPath(), fromEnvironment);
}

} // namespace
} // namespace selvanor
