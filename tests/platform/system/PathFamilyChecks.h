// SPDX-License-Identifier: GPL-3.0-or-later
// The checks every family of paths passes through its public routines (ForceAESPath and the
// like): its words, its processor features, and forcing through the process-wide selector.
#pragma once

#include "platform/system/ForcedPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace selvanor {

template <typename TPath> struct TPathFamilyApi
{
    std::string_view (*name)(TPath);
    bool (*available)(TPath);
    TPath (*fastestUpTo)(TPath);
    std::optional<TPath> (*namedIn)(std::string_view);
    TPath (*active)();
    bool (*force)(TPath);
    void (*reset)();
};

template <typename TPath> struct TPathRow
{
    TPath path;
    std::string_view word;
    bool available; // what the processor's features say
};

template <typename TPath> struct TPathListCase
{
    const char* list;
    std::optional<TPath> path;
};

// rows: every path of the family, from the slowest to the fastest; lists: SELVANOR_FORCE_PATH
// values with the other families' words, and the path this family reads in each.
template <typename TPath>
void CheckPathFamily(const TPathFamilyApi<TPath>& api, const std::vector<TPathRow<TPath>>& rows,
                     std::string_view fastestWord, const std::vector<TPathListCase<TPath>>& lists)
{
    ASSERT_FALSE(rows.empty());
    for (const TPathListCase<TPath>& c : lists) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(api.namedIn(c.list), c.path);
    }
    const TPath fastest = rows.back().path;
    EXPECT_EQ(api.namedIn(fastestWord), fastest);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TPathRow<TPath>& row = rows[i];
        SCOPED_TRACE(row.word);
        EXPECT_EQ(static_cast<std::size_t>(row.path), i);
        EXPECT_EQ(api.name(row.path), row.word);
        EXPECT_EQ(api.namedIn(row.word), row.path);
        EXPECT_EQ(api.available(row.path), row.available);
        const TPath chosen = api.fastestUpTo(row.path);
        EXPECT_TRUE(api.available(chosen));
        EXPECT_LE(static_cast<int>(chosen), static_cast<int>(row.path));
        if (row.available) {
            EXPECT_EQ(chosen, row.path);
        }
    }

    const TPath fromEnvironment = api.fastestUpTo(api.namedIn(ForcedPathList()).value_or(fastest));
    EXPECT_EQ(api.active(), fromEnvironment);
    for (const TPathRow<TPath>& row : rows) {
        SCOPED_TRACE(row.word);
        const TPath before = api.active();
        const bool forced = api.force(row.path);
        EXPECT_EQ(forced, row.available);
        EXPECT_EQ(api.active(), forced ? row.path : before);
    }
    api.reset();
    EXPECT_EQ(api.active(), fromEnvironment);
}

} // namespace selvanor
