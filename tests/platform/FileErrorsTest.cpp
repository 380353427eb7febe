// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileErrors.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace selvanor {
namespace {

TEST(FileErrors, ReasonLosesOnlyItsTrailingSpacesBreaksAndPeriods)
{
    struct TCase
    {
        const char* reason;
        const char* trimmed;
    };
    const std::vector<TCase> cases = {
        {"No such file or directory", "No such file or directory"},
        {"Access is denied.\r\n", "Access is denied"}, // as Windows words it
        {"Disk full. . \n", "Disk full"},
        {"v1.2 failed", "v1.2 failed"},
        {" ..\r\n", ""},
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TrimmedReason(c.reason), c.trimmed) << c.reason;
}

TEST(FileErrors, WhatThenTheQuotedFileThenTheReason)
{
    try {
        ThrowNamedFileError("Cannot open file", QuotedPath("/tmp/a b/m.txt"),
                            TrimmedReason("Permission denied.\n"));
        ADD_FAILURE() << "no error";
    } catch (const EError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file \"/tmp/a b/m.txt\". Permission denied");
    }
}

} // namespace
} // namespace selvanor
