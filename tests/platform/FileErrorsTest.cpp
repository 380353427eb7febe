// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileErrors.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <string>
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

// Control characters and bytes that are not UTF-8 are written as \xNN: a name cannot act on a
// terminal or break the message; everything else is shown as it is.
TEST(FileErrors, QuotedPathEscapesControlCharacters)
{
    struct TCase
    {
        std::string path;
        const char* quoted;
    };
    const std::vector<TCase> cases = {
        {"/tmp/x\x1B[2J", "\"/tmp/x\\x1B[2J\""},
        {"/tmp/a\nb\tc\rd", "\"/tmp/a\\x0Ab\\x09c\\x0Dd\""},
        {"/tmp/del\x7F", "\"/tmp/del\\x7F\""},
        {"/tmp/c1\xC2\x9B"
         "2J",
         "\"/tmp/c1\\xC2\\x9B2J\""},
        {"/tmp/latin1-\xE9.txt", "\"/tmp/latin1-\\xE9.txt\""},
        {"/tmp/ñandú \"citado\".txt", "\"/tmp/ñandú \"citado\".txt\""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(QuotedPath(c.path), c.quoted) << c.quoted;
}

} // namespace
} // namespace selvanor
