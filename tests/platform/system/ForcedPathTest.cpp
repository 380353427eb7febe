// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/ForcedPath.h"

#include <gtest/gtest.h>

#include <array>

namespace selvanor {
namespace {

struct TListCase
{
    const char* list;
    const char* found; // nullptr: none of the words
};

TEST(FindPathWord, LastKnownWordOfTheList)
{
    constexpr std::array<std::string_view, 3> words = {"scalar", "avx2", "avx512"};
    const std::vector<TListCase> cases = {
        {"", nullptr},
        {"avx2", "avx2"},
        {"aesni,scalar", "scalar"},
        {"scalar,aesni", "scalar"},
        {"avx2,avx512", "avx512"},
        {" avx2 , aesni ", "avx2"},
        {"AVX2", nullptr},
        {"avx", nullptr},
        {"avx2x", nullptr},
        {",,avx512,", "avx512"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const auto found = FindPathWord(c.list, words);
        if (c.found == nullptr) {
            EXPECT_FALSE(found.has_value());
        } else {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, c.found);
        }
    }
}

TEST(PathWords, EachWordTrimmedAndNoEmptyOnes)
{
    using TWords = std::vector<std::string_view>;
    EXPECT_EQ(PathWords(""), TWords{});
    EXPECT_EQ(PathWords(" , ,"), TWords{});
    EXPECT_EQ(PathWords("aesni"), TWords{"aesni"});
    EXPECT_EQ(PathWords(" aesni , scalar,,AVX2 "), (TWords{"aesni", "scalar", "AVX2"}));
}

} // namespace
} // namespace selvanor
