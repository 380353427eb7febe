// selvanor-cli end to end, through the built binary.
#include "TestData.h"
#include "sealing/TextSealing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace selvanor {
namespace {

namespace fs = std::filesystem;

struct TRun
{
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the CLI with the given arguments and standard input, with SELVANOR_PASSWORD set to
// password (unset when null). No terminal is attached, so a prompt cannot hang the test.
// Standard input is a file, or a pipe fed by a second process when throughPipe is set.
TRun RunCli(const std::vector<std::string>& args, const std::string& input, const char* password,
            bool throughPipe = false)
{
    const fs::path dir =
        fs::temp_directory_path() / ("selvanor-cli-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path in = dir / "stdin", out = dir / "stdout", err = dir / "stderr";
    std::ofstream(in, std::ios::binary) << input;

    int pipeFds[2] = {-1, -1};
    pid_t feeder = -1;
    if (throughPipe) {
        if (::pipe(pipeFds) != 0)
            return TRun{};
        feeder = ::fork();
        if (feeder == 0) {
            ::close(pipeFds[0]);
            for (std::size_t done = 0; done < input.size();) {
                const ssize_t n = ::write(pipeFds[1], input.data() + done, input.size() - done);
                if (n <= 0)
                    ::_exit(1);
                done += static_cast<std::size_t>(n);
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
    }

    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid(); // no controlling terminal
        const int inFd = throughPipe ? pipeFds[0] : ::open(in.c_str(), O_RDONLY);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(inFd, 0), ::dup2(outFd, 1), ::dup2(errFd, 2);
        if (password)
            ::setenv("SELVANOR_PASSWORD", password, 1);
        else
            ::unsetenv("SELVANOR_PASSWORD");
        std::vector<char*> argv{const_cast<char*>(SELVANOR_CLI_PATH)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(SELVANOR_CLI_PATH, argv.data());
        ::_exit(127);
    }
    if (throughPipe)
        ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (feeder > 0)
        ::waitpid(feeder, nullptr, 0);
    TRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = test::ReadBinaryFile(out);
    run.err = test::ReadBinaryFile(err);
    fs::remove_all(dir);
    return run;
}

class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("selvanor-cli-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& content)
    {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::vector<std::string> FilesInDir() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

TEST_F(CliTest, SealsHolaIntoOneLineAndOpensItAgain)
{
    const TRun sealed = RunCli({"seal"}, "hola", "k");
    ASSERT_EQ(sealed.status, 0) << sealed.err;
    EXPECT_EQ(sealed.out, "BAAAANHwsjh3SEhUce6lcf90lq8=\r\n"); // see tests/data/sealed_messages.vec
    EXPECT_EQ(sealed.err, "");
    const TRun opened = RunCli({"open"}, sealed.out, "k");
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, "hola");
}

TEST_F(CliTest, CarriesRawBytesThroughFiles)
{
    std::string message("l\xEDnea\r\n\0binario\xFF\n", 18);
    const std::string in = Write("mensaje.bin", message);
    const std::string sealedPath = (dir / "sellado.txt").string();
    const std::string openedPath = (dir / "abierto.bin").string();
    ASSERT_EQ(RunCli({"seal", "--in", in, "--out", sealedPath}, "", "clave").status, 0);
    EXPECT_EQ(test::ReadBinaryFile(sealedPath), EncriptarTexto(message, "clave"));
    const TRun opened = RunCli({"open", "--in=" + sealedPath, "--out=" + openedPath}, "", "clave");
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, "");
    EXPECT_EQ(test::ReadBinaryFile(openedPath), message);
}

// Messages of megabytes: files are mapped, standard input from a pipe fills a buffer that grows.
TEST_F(CliTest, LargeMessagesThroughFilesAndPipes)
{
    std::string message(3 * 1024 * 1024 + 5, '\0');
    std::uint32_t state = 12345;
    for (auto& c : message) {
        state = state * 1103515245 + 12345;
        c = static_cast<char>(state >> 24);
    }
    const std::string expected = EncriptarTexto(message, "clave");
    const std::string in = Write("grande.bin", message);
    const std::string sealedPath = Write("grande.txt", expected);

    const TRun fromFile = RunCli({"seal", "--in", in}, "", "clave");
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_TRUE(fromFile.out == expected);
    const TRun fromPipe = RunCli({"seal"}, message, "clave", true);
    ASSERT_EQ(fromPipe.status, 0) << fromPipe.err;
    EXPECT_TRUE(fromPipe.out == expected);

    const TRun openedFromFile = RunCli({"open", "--in", sealedPath}, "", "clave");
    ASSERT_EQ(openedFromFile.status, 0) << openedFromFile.err;
    EXPECT_TRUE(openedFromFile.out == message);
    const TRun openedFromPipe = RunCli({"open"}, expected, "clave", true);
    ASSERT_EQ(openedFromPipe.status, 0) << openedFromPipe.err;
    EXPECT_TRUE(openedFromPipe.out == message);
}

TEST_F(CliTest, PasswordSources)
{
    // The first line of the file, without its break, wins over the environment.
    const std::string file = Write("password.txt", "contraseña\r\nsegunda línea\n");
    const TRun fromFile = RunCli({"seal", "--password-file", file}, "texto", "otra");
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, EncriptarTexto("texto", "contrase\xF1"
                                                    "a"));

    const TRun fromEnvironment = RunCli({"seal"}, "texto", "contraseña");
    EXPECT_EQ(fromEnvironment.out, fromFile.out);

    const TRun noTerminal = RunCli({"seal"}, "texto", nullptr);
    EXPECT_EQ(noTerminal.status, 1);
    EXPECT_EQ(noTerminal.out, "");
    EXPECT_NE(noTerminal.err.find("SELVANOR_PASSWORD"), std::string::npos);
}

TEST_F(CliTest, ExpiryAppendsDateTextToPassword)
{
    const TRun day = RunCli({"seal", "--expiry", "day", "--date-text", "13/12/2025"}, "m", "pw");
    ASSERT_EQ(day.status, 0) << day.err;
    EXPECT_EQ(day.out, EncriptarTexto("m", "pw13/12/2025"));
    const TRun opened = RunCli({"open", "--expiry=day", "--date-text=13/12/2025"}, day.out, "pw");
    EXPECT_EQ(opened.out, "m");
    const TRun otherDay = RunCli({"open", "--expiry=day", "--date-text=14/12/2025"}, day.out, "pw");
    EXPECT_EQ(otherDay.status, 0);
    EXPECT_NE(otherDay.out, "m");
}

struct TFailureCase
{
    const char* name;
    std::vector<std::string> args;
    std::string input;
    const char* password;
    int status;
    std::string errorStart;
};

TEST_F(CliTest, FailuresWriteNothingOnStandardOutput)
{
    const std::vector<TFailureCase> cases = {
        {"empty password", {"seal"}, "x", "", 1, "Se requiere de un password para continuar.\n"},
        {"unreadable armour", {"open"}, "esto no es base64", "k", 1, "Stream read error.\n"},
        {"empty armour", {"open"}, "", "k", 1, "Stream read error.\n"},
        {"cut armour",
         {"open"},
         "BAAAAA==",
         "k",
         1,
         "El mensaje encriptado está incompleto o dañado.\n"},
        {"password outside the code page",
         {"seal"},
         "x",
         "clave中",
         1,
         "El carácter «中» (U+4E2D)"},
        {"missing input file",
         {"seal", "--in", "/nonexistent/m.txt"},
         "",
         "k",
         1,
         "Cannot open file \"/nonexistent/m.txt\". No such file or directory.\n"},
        {"no command", {}, "", "k", 2, "selvanor-cli: falta la orden"},
        {"unknown option", {"seal", "--fast"}, "", "k", 2, "selvanor-cli: opción desconocida"},
        {"password as argument",
         {"seal", "--password", "x"},
         "",
         "k",
         2,
         "selvanor-cli: el password"},
        {"bad expiry", {"seal", "--expiry", "week"}, "", "k", 2, "selvanor-cli: valor de --expiry"},
        {"expiry without date text", {"seal", "--expiry", "year"}, "x", "k", 1, "Con --expiry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = RunCli(c.args, c.input, c.password);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, c.errorStart.size()), c.errorStart);
    }
}

TEST_F(CliTest, FailedCommandLeavesOutputFileUntouched)
{
    const std::string out = Write("resultado.txt", "contenido anterior");
    const TRun run = RunCli({"open", "--out", out}, "@@@", "k");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(test::ReadBinaryFile(out), "contenido anterior");
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"resultado.txt"}) << "no temporary file left";

    const TRun intoFolder = RunCli({"seal", "--out", dir.string()}, "m", "k");
    EXPECT_EQ(intoFolder.status, 1);
    EXPECT_EQ(intoFolder.err.substr(0, 18), "Cannot create file");
}

TEST_F(CliTest, SuccessfulCommandReplacesOutputFileKeepingItsMode)
{
    const std::string out =
        Write("resultado.txt", "contenido anterior mucho más largo que el nuevo");
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(RunCli({"seal", "--out", out}, "", "k").status, 0);
    EXPECT_EQ(test::ReadBinaryFile(out), "AAAAAA==\r\n");
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CliTest, HelpDescribesCommands)
{
    const TRun help = RunCli({"--help"}, "", nullptr);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("selvanor-cli seal|open"), std::string::npos);
    EXPECT_NE(help.out.find("--password-file"), std::string::npos);
}

} // namespace
} // namespace selvanor
