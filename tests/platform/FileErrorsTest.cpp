// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileErrors.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cerrno>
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

TEST(FileErrors, WhatThenTheFileThenTheReason)
{
    struct TCase
    {
        TFileOperation operation;
        std::string name;
        const char* text;
    };
    const std::vector<TCase> cases = {
        {TFileOperation::Open, QuotedPath("/tmp/a b/m.txt"),
         "Cannot open file \"/tmp/a b/m.txt\". Permission denied"},
        {TFileOperation::Create, QuotedPath("/tmp/m.txt"),
         "Cannot create file \"/tmp/m.txt\". Permission denied"},
        {TFileOperation::Read, QuotedPath("/tmp/m.txt"),
         "No se puede leer \"/tmp/m.txt\". Permission denied"},
        {TFileOperation::Read, kStandardInputName,
         "No se puede leer la entrada estándar. Permission denied"},
        {TFileOperation::Write, QuotedPath("/tmp/m.txt"),
         "Stream write error. \"/tmp/m.txt\": Permission denied"},
        {TFileOperation::Write, kStandardOutputName,
         "Stream write error. salida estándar: Permission denied"},
    };
    for (const TCase& c : cases) {
        const EFileError error(c.operation, c.name, TrimmedReason("Permission denied.\n"));
        EXPECT_STREQ(error.what(), c.text);
        EXPECT_EQ(error.Operation(), c.operation);
    }
    EXPECT_STREQ(EFileError(TFileOperation::Open, QuotedPath("/x"), ENOENT).what(),
                 ("Cannot open file \"/x\". " + SystemReason(ENOENT)).c_str());
}

TEST(FileErrors, StandardStreamsTakeTheirArticle)
{
    EXPECT_EQ(WithArticle(kStandardInputName), "la entrada estándar");
    EXPECT_EQ(WithArticle(kStandardOutputName), "la salida estándar");
    EXPECT_EQ(WithArticle("\"/tmp/entrada estándar\""), "\"/tmp/entrada estándar\"");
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
