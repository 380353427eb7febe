// SPDX-License-Identifier: GPL-3.0-or-later
// selvanor-cli with a person at a terminal: a pseudo-terminal stands in for it, as the
// controlling terminal the password is asked on, with standard error shown on it.
#include "CliRunner.h"
#include "TestData.h"
#include "sealing/TextSealing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace selvanor {
namespace {

namespace fs = std::filesystem;

class CliTerminalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("selvanor-cli-tty-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    }
    void TearDown() override
    {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ::close(master);
        ::close(slave);
        fs::remove_all(dir);
    }

    // Starts the CLI with the terminal as its controlling terminal and standard error, standard
    // input from a file holding input (from the terminal too with terminalAsInput) and standard
    // output to a file.
    void Start(const std::vector<std::string>& args, const std::string& input, const char* password,
               bool terminalAsInput = false)
    {
        const std::string in = (dir / "entrada").string();
        std::ofstream(in, std::ios::binary) << input;
        const std::string out = (dir / "salida").string();
        child = ::fork();
        if (child == 0) {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            const int inFd = ::open(in.c_str(), O_RDONLY);
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(terminalAsInput ? slave : inFd, 0), ::dup2(outFd, 1), ::dup2(slave, 2);
            ::close(master);
            if (password != nullptr)
                ::setenv("SELVANOR_PASSWORD", password, 1);
            else
                ::unsetenv("SELVANOR_PASSWORD");
            std::vector<char*> argv{const_cast<char*>(test::CliPath())};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }

    // What the terminal shows until wanted appears (true) or ten seconds pass (false).
    bool WaitFor(const std::string& wanted)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (shown.find(wanted) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            pollfd ready{master, POLLIN, 0};
            if (::poll(&ready, 1, 100) == 1) {
                char text[256];
                const ssize_t n = ::read(master, text, sizeof text);
                if (n <= 0)
                    return false;
                shown.append(text, static_cast<std::size_t>(n));
            }
        }
        return true;
    }

    void Type(const std::string& line)
    {
        ASSERT_EQ(::write(master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }

    // Waits for the child to end and reads what the terminal showed before.
    int Finish()
    {
        int status = 0;
        ::waitpid(child, &status, 0);
        child = -1;
        // What it wrote last is all there once nothing more comes for a moment.
        for (pollfd ready{master, POLLIN, 0}; ::poll(&ready, 1, 100) == 1;) {
            char text[256];
            const ssize_t n = ::read(master, text, sizeof text);
            if (n <= 0)
                break;
            shown.append(text, static_cast<std::size_t>(n));
        }
        return status;
    }

    bool EchoIsOn() const
    {
        termios settings{};
        ::tcgetattr(slave, &settings);
        return (settings.c_lflag & ECHO) != 0;
    }

    std::string Output() const { return test::ReadBinaryFile((dir / "salida").string()); }

    fs::path dir;
    int master = -1, slave = -1;
    pid_t child = -1;
    std::string shown;
};

TEST_F(CliTerminalTest, SignalAtThePromptGivesTheEchoBack)
{
    for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        shown.clear();
        ASSERT_TRUE(EchoIsOn());
        Start({"open"}, "BAAAANHwsjh3SEhUce6lcf90lq8=", nullptr);
        ASSERT_TRUE(WaitFor("Password: ")) << shown;
        EXPECT_FALSE(EchoIsOn());
        ::kill(child, signal);
        const int status = Finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        EXPECT_TRUE(EchoIsOn()) << "the terminal was left without echo";
        termios restored{};
        ::tcgetattr(slave, &restored);
        restored.c_lflag |= ECHO;
        ::tcsetattr(slave, TCSANOW, &restored);
    }
}

// No key check in the format: a mistyped password seals a message nobody can open, so sealing
// asks for it twice. Opening asks once; a wrong password there is refused, save for a message
// of a multiple of 16 bytes, which it opens to unreadable text.
TEST_F(CliTerminalTest, SealingAsksForThePasswordTwice)
{
    Start({"seal"}, "texto", nullptr);
    ASSERT_TRUE(WaitFor("Password: ")) << shown;
    Type("clave\n");
    ASSERT_TRUE(WaitFor("Repita el password: ")) << shown;
    Type("clave\n");
    int status = Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    const std::string sealed = Output();
    EXPECT_EQ(sealed, EncriptarTexto("texto", "clave"));
    EXPECT_EQ(shown.find("clave"), std::string::npos) << "echoed: " << shown;

    shown.clear();
    Start({"seal"}, "texto", nullptr);
    ASSERT_TRUE(WaitFor("Password: ")) << shown;
    Type("clave\n");
    ASSERT_TRUE(WaitFor("Repita el password: ")) << shown;
    Type("calve\n");
    status = Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_NE(shown.find("Los dos passwords no coinciden; no se encriptó nada."), std::string::npos)
        << shown;
    EXPECT_EQ(Output(), "");

    shown.clear();
    Start({"open"}, sealed, nullptr);
    ASSERT_TRUE(WaitFor("Password: ")) << shown;
    Type("clave\n");
    status = Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    EXPECT_EQ(shown.find("Repita"), std::string::npos);
    EXPECT_EQ(Output(), "texto");
}

// --password-file - with the terminal as standard input is the person typing: asked without
// echo, twice for sealing, and before SELVANOR_PASSWORD, which the command line passed over.
TEST_F(CliTerminalTest, PasswordFromStandardInputAtTheTerminalIsNotShown)
{
    const std::string message = (dir / "mensaje.txt").string();
    std::ofstream(message, std::ios::binary) << "texto";
    Start({"seal", "--in", message, "--password-file", "-"}, "", "del-entorno", true);
    ASSERT_TRUE(WaitFor("Password: ")) << shown;
    EXPECT_FALSE(EchoIsOn());
    Type("clave\n");
    ASSERT_TRUE(WaitFor("Repita el password: ")) << shown;
    Type("clave\n");
    const int status = Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    EXPECT_EQ(Output(), EncriptarTexto("texto", "clave"));
    EXPECT_EQ(shown.find("clave"), std::string::npos) << "echoed: " << shown;
    EXPECT_TRUE(EchoIsOn());
}

// The echo comes back however the prompt ends: a typed line, or the end of input (Ctrl-D),
// which ends the command at once, on a line of its own, without asking again.
TEST_F(CliTerminalTest, EchoComesBackWhenThePromptEnds)
{
    struct TCase
    {
        const char* name;
        std::vector<std::string> args;
        std::string typed;
        int status;
        std::string shownAfter; // what the terminal shows from the prompt on
    };
    const std::string kNoPassword = "Password: \r\nSe requiere de un password para continuar.\r\n";
    const std::vector<TCase> cases = {
        {"a line", {"open"}, "clave\n", 0, "Password: \r\n"},
        {"end of input when opening", {"open"}, "\x04", 1, kNoPassword},
        {"end of input when sealing", {"seal"}, "\x04", 1, kNoPassword},
    };
    const std::string sealed = EncriptarTexto("texto", "clave");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        ASSERT_TRUE(EchoIsOn());
        Start(c.args, c.args[0] == "open" ? sealed : "texto", nullptr);
        ASSERT_TRUE(WaitFor("Password: ")) << shown;
        EXPECT_FALSE(EchoIsOn());
        Type(c.typed);
        // A command still asking would never end: it is stopped once the wait is over.
        if (!WaitFor(c.shownAfter))
            ::kill(child, SIGKILL);
        const int status = Finish();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << shown;
        EXPECT_EQ(shown.substr(shown.find("Password: ")), c.shownAfter);
        EXPECT_TRUE(EchoIsOn()) << "the terminal was left without echo";
        EXPECT_EQ(Output(), c.status == 0 ? "texto" : "");
    }
}

// Today's date text is part of the key: at a terminal the tool says which one it used.
TEST_F(CliTerminalTest, TodaysDateTextIsShown)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    const std::string year = std::to_string(local.tm_year + 1900);
    Start({"seal", "--expiry", "year"}, "m", "k");
    const int status = Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    EXPECT_EQ(shown, "Texto de fecha: " + year + "\r\n");
    EXPECT_EQ(Output(), EncriptarTexto("m", "k" + year));

    shown.clear();
    Start({"seal", "--expiry", "year", "--date-text", "2020"}, "m", "k");
    Finish();
    EXPECT_EQ(shown, "") << "the date text was given, not taken from today";

    // A day text that cannot be used (bg_BG's "г" is not in Windows-1252) is refused, not
    // shown first as if it were in use.
    shown.clear();
    const std::vector<std::string> variables = {"LC_ALL", "LC_TIME", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const std::string& variable : variables) {
        const char* value = std::getenv(variable.c_str());
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(variable.c_str());
    }
    ::setenv("LANG", "bg_BG.UTF-8", 1);
    Start({"seal", "--expiry", "day"}, "m", "k");
    for (std::size_t i = 0; i < variables.size(); ++i) {
        if (saved[i])
            ::setenv(variables[i].c_str(), saved[i]->c_str(), 1);
        else
            ::unsetenv(variables[i].c_str());
    }
    const int refused = Finish();
    EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 1) << shown;
    EXPECT_EQ(shown.rfind("La configuración regional escribe la fecha de hoy como «", 0), 0u)
        << shown;
    EXPECT_EQ(shown.find("Texto de fecha:"), std::string::npos) << shown;
}

// No core file, whatever the core-file limit the tool was started with: it would hold the
// password, the key text and the key schedule.
TEST_F(CliTerminalTest, NoCoreFileOnSigquit)
{
    int feed[2];
    ASSERT_EQ(::pipe(feed), 0);
    child = ::fork();
    if (child == 0) {
        ::chdir(dir.c_str());
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &unlimited);
        ::dup2(feed[0], 0);
        ::close(feed[1]);
        ::setenv("SELVANOR_PASSWORD", "Zorro-Plateado", 1);
        ::execl(test::CliPath(), test::CliPath(), "seal", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(feed[0]);
    // Once the tool has started, the limits it set show: soft and hard both zero.
    const std::string limits = "/proc/" + std::to_string(child) + "/limits";
    std::string soft, hard;
    for (int i = 0; i < 500 && !(soft == "0" && hard == "0"); ++i) {
        ::usleep(10000);
        std::ifstream file(limits);
        for (std::string line; std::getline(file, line);) {
            if (line.rfind("Max core file size", 0) == 0)
                std::istringstream(line.substr(18)) >> soft >> hard;
        }
    }
    EXPECT_EQ(soft, "0");
    EXPECT_EQ(hard, "0");
    ::kill(child, SIGQUIT);
    const int status = Finish();
    ::close(feed[1]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGQUIT);
    EXPECT_FALSE(WCOREDUMP(status));
    EXPECT_TRUE(fs::is_empty(dir)) << "a core file was written";
}

} // namespace
} // namespace selvanor
