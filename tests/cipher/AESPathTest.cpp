#include "cipher/AESPath.h"

#include "platform/ForcedPath.h"

#include <gtest/gtest.h>

namespace selvanor {
namespace {

struct TNameCase
{
    const char* list;
    std::optional<TAESPath> path;
};

TEST(AESPath, NamedInAForcePathList)
{
    const std::vector<TNameCase> cases = {
        {"", std::nullopt},
        {"scalar", std::nullopt},
        {"reference", TAESPath::Reference},
        {"bitsliced,avx2", TAESPath::Bitsliced},
        {"aesni,scalar", TAESPath::AesNi},
        {"avx2,vaes256", TAESPath::Vaes256},
        {"vaes512", TAESPath::Vaes512},
        {"vaes", TAESPath::Vaes512},
        {"aesni,reference", TAESPath::Reference},
        {"AESNI", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(AESPathNamedIn(c.list), c.path);
    }
}

TEST(AESPath, NamesAreTheWordsOfTheList)
{
    for (const TAESPath path : kAESPaths)
        EXPECT_EQ(AESPathNamedIn(AESPathName(path)), path);
}

TEST(AESPath, FastestUpToACeilingIsAvailableAndNoFaster)
{
    EXPECT_TRUE(AESPathAvailable(TAESPath::Reference));
    for (const TAESPath ceiling : kAESPaths) {
        SCOPED_TRACE(AESPathName(ceiling));
        const TAESPath chosen = FastestAESPathUpTo(ceiling);
        EXPECT_TRUE(AESPathAvailable(chosen));
        EXPECT_LE(static_cast<int>(chosen), static_cast<int>(ceiling));
        if (AESPathAvailable(ceiling)) {
            EXPECT_EQ(chosen, ceiling);
        }
    }
}

TEST(AESPath, EveryProcessorHasAConstantTimePath)
{
    EXPECT_TRUE(AESPathAvailable(TAESPath::Bitsliced));
    EXPECT_EQ(FastestAESPathUpTo(TAESPath::Bitsliced), TAESPath::Bitsliced);
    EXPECT_NE(FastestAESPathUpTo(TAESPath::Vaes512), TAESPath::Reference);
}

TEST(AESPath, ForcingAndResetting)
{
    const TAESPath fromEnvironment =
        FastestAESPathUpTo(AESPathNamedIn(ForcedPathList()).value_or(TAESPath::Vaes512));
    EXPECT_EQ(ActiveAESPath(), fromEnvironment);
    for (const TAESPath path : kAESPaths) {
        SCOPED_TRACE(AESPathName(path));
        const TAESPath before = ActiveAESPath();
        const bool forced = ForceAESPath(path);
        EXPECT_EQ(forced, AESPathAvailable(path));
        EXPECT_EQ(ActiveAESPath(), forced ? path : before);
    }
    ResetAESPath();
    EXPECT_EQ(ActiveAESPath(), fromEnvironment);
}

} // namespace
} // namespace selvanor
