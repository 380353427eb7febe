// SPDX-License-Identifier: GPL-3.0-or-later
// The cleanup selvanor-cli does when a signal ends it, run in a child process of the test.
#include "files/SignalCleanup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace selvanor::cli {
namespace {

namespace fs = std::filesystem;

// Runs each scenario in a forked child, because the signals under test are meant to kill the
// process that raises them. The parent waits for the child, then judges it by its wait status and
// by the files left in a folder both share. A child that outlives its signal leaves through _exit
// with a code of its own, so survival and death by signal can be told apart.
class SignalCleanupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time out of each other's folder. It
        // is read before any fork, so the child inherits the parent's path.
        dir = fs::temp_directory_path() / ("selvanor-signals-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs body in a child and returns its wait status.
    template <typename TBody> int InChild(TBody body)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            // SIGQUIT and SIGXFSZ would write a core file otherwise.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            body();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    fs::path dir;
};

TEST_F(SignalCleanupTest, NamedTemporaryFileIsRemovedAndTheSignalEndsTheProcess)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string temporary = (dir / ".selvanor-prueba.tmp").string();
        const std::string kept = (dir / "otro.txt").string();
        std::ofstream(temporary) << "medio mensaje";
        std::ofstream(kept) << "nada que ver";
        const int status = InChild([&] {
            InstallSignalCleanup();
            {
                // The hold must end before the raise below, or the signal would stay pending.
                const TSignalsHeld held;
                RemoveOnSignal(temporary.c_str());
            }
            ::raise(signal);
            ::_exit(3); // not reached
        });
        // Exit code 3 would make WIFSIGNALED false, so cleaning up and then exiting normally does
        // not pass.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        EXPECT_FALSE(fs::exists(temporary));
        EXPECT_TRUE(fs::exists(kept));
    }
}

TEST_F(SignalCleanupTest, HeldSignalsWaitAndIgnoredOnesStayIgnored)
{
    const std::string marker = (dir / "marca").string();
    const int held = InChild([&] {
        InstallSignalCleanup();
        {
            const TSignalsHeld hold;
            ::raise(SIGTERM);
            // The unnamed stream closes at the end of this statement, so the marker is on disk
            // before the hold ends and SIGTERM arrives.
            std::ofstream(marker) << "después de la señal";
        }
        ::_exit(3);
    });
    EXPECT_TRUE(WIFSIGNALED(held) && WTERMSIG(held) == SIGTERM);
    EXPECT_TRUE(fs::exists(marker)) << "the held signal was not held";

    // nohup: a signal ignored at start stays ignored, and nothing is removed.
    const std::string temporary = (dir / ".selvanor-prueba.tmp").string();
    std::ofstream(temporary) << "medio mensaje";
    const int ignored = InChild([&] {
        // Must come before InstallSignalCleanup, which has to find the signal already ignored.
        std::signal(SIGHUP, SIG_IGN);
        InstallSignalCleanup();
        RemoveOnSignal(temporary.c_str());
        ::raise(SIGHUP);
        ::_exit(7);
    });
    // Code 7 is reached only if the child survives its own SIGHUP.
    EXPECT_TRUE(WIFEXITED(ignored) && WEXITSTATUS(ignored) == 7);
    EXPECT_TRUE(fs::exists(temporary));
}

} // namespace
} // namespace selvanor::cli
