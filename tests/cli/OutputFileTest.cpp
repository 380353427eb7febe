// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/OutputFile.h"

#include "CliFolderTest.h"
#include "TestData.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace selvanor::cli {
namespace {

using test::ReadBinaryFile;

class OutputFileTest : public test::CliFolderTest
{
protected:
    // The message of the EError that action raises; "" when it raises none.
    static std::string ErrorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const EError& error) {
            return error.what();
        }
        return "";
    }

    static unsigned ModeOf(const std::string& path)
    {
        struct stat status
        {
        };
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        return status.st_mode & 07777;
    }
};

// Written in pieces, the file is replaced only by Commit; until then the old content (or no
// file) is what anyone sees, and nothing else appears beside it.
TEST_F(OutputFileTest, ReplacesTheFileOnlyWhenCommitted)
{
    struct TCase
    {
        const char* name;
        std::optional<std::string> before;
        TNewFileMode mode;
        unsigned expectedMode;
    };
    const mode_t saved = ::umask(027);
    const TCase cases[] = {
        {"new, as > creates it", std::nullopt, TNewFileMode::FollowUmask, 0640},
        {"new, an opened message", std::nullopt, TNewFileMode::OwnerOnly, 0600},
        {"existing, keeps its mode", "anterior", TNewFileMode::OwnerOnly, 0604},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / "salida.txt").string();
        std::filesystem::remove(path);
        if (c.before) {
            Write("salida.txt", *c.before);
            ::chmod(path.c_str(), 0604);
        }
        TOutputFile out(path, c.mode);
        out.Write("uno ", 4);
        out.Write("", 0);
        out.Write("dos", 3);
        EXPECT_EQ(std::filesystem::exists(path), c.before.has_value());
        if (c.before) {
            EXPECT_EQ(ReadBinaryFile(path), *c.before);
        }
        out.Commit();
        EXPECT_EQ(ReadBinaryFile(path), "uno dos");
        EXPECT_EQ(ModeOf(path), c.expectedMode);
        EXPECT_EQ(FilesInDir(), std::vector<std::string>{"salida.txt"});
    }
    ::umask(saved);
}

// An output given up, by an error or at the end of its scope without Commit, leaves the old
// file as it was and no temporary file.
TEST_F(OutputFileTest, AbandonedOutputLeavesTheOldFileAndNothingElse)
{
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "existing file" : "new file");
        const std::string path = (dir / "salida.txt").string();
        std::filesystem::remove(path);
        if (existed)
            Write("salida.txt", "anterior");
        try {
            TOutputFile out(path, TNewFileMode::FollowUmask);
            out.Write("a medias", 8);
            throw std::runtime_error("el mensaje no se pudo encriptar");
        } catch (const std::runtime_error&) {
        }
        {
            TOutputFile out(path, TNewFileMode::FollowUmask);
            out.Write("sin terminar", 12);
        }
        const std::vector<std::string> left =
            existed ? std::vector<std::string>{"salida.txt"} : std::vector<std::string>{};
        EXPECT_EQ(FilesInDir(), left);
        if (existed) {
            EXPECT_EQ(ReadBinaryFile(path), "anterior");
        }
    }
}

// Errors name the output as the user gave it, with the system's reason.
TEST_F(OutputFileTest, ErrorsNameTheOutputAndTheReason)
{
    const std::string folder = dir.string();
    const std::string missing = (dir / "no-existe" / "salida.txt").string();
    EXPECT_EQ(ErrorOf([&] { TOutputFile out(folder, TNewFileMode::FollowUmask); }),
              "Cannot create file \"" + folder + "\". Is a directory");
    EXPECT_EQ(ErrorOf([&] { TOutputFile out(missing, TNewFileMode::FollowUmask); }),
              "Cannot create file \"" + missing + "\". No such file or directory");
    // A device is written as it comes, so a full one fails at the write.
    EXPECT_EQ(ErrorOf([] {
                  TOutputFile out(std::string("/dev/full"), TNewFileMode::FollowUmask);
                  out.Write("x", 1);
                  out.Commit();
              }),
              "Stream write error. \"/dev/full\": No space left on device");
    EXPECT_TRUE(FilesInDir().empty());
}

// Without a path the result goes to standard output, flushed by Commit.
TEST_F(OutputFileTest, StandardOutputWithoutAPath)
{
    const std::string captured = (dir / "stdout.txt").string();
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(saved, 0);
    ASSERT_GE(file, 0);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
    {
        TOutputFile out(std::nullopt, TNewFileMode::OwnerOnly);
        out.Write("por la salida\r\n", 15);
        out.Commit();
    }
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(ReadBinaryFile(captured), "por la salida\r\n");
}

} // namespace
} // namespace selvanor::cli
