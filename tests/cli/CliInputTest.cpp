// SPDX-License-Identifier: GPL-3.0-or-later
// What selvanor-cli reads: input that changes or never ends, the password file, and the command
// line's names for the standard streams.
#include "CliFolderTest.h"
#include "CliRunner.h"
#include "TestData.h"
#include "sealing/TextSealing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace selvanor::test {
namespace {

namespace fs = std::filesystem;

class CliInputTest : public CliFolderTest
{
protected:
    // A file of size bytes that takes no room on disk: all zeros.
    std::string Sparse(const std::string& name, std::uintmax_t size)
    {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary).close();
        fs::resize_file(path, size);
        return path.string();
    }

    // A file of size bytes of base64 characters, which open reads to the end as it would an
    // armour.
    std::string Base64Characters(const std::string& name, std::uintmax_t size)
    {
        const fs::path path = dir / name;
        std::ofstream file(path, std::ios::binary);
        const std::string block(1 << 20, 'A');
        for (std::uintmax_t left = size; left > 0;
             left -= std::min<std::uintmax_t>(left, block.size()))
            file.write(block.data(),
                       static_cast<std::streamsize>(std::min<std::uintmax_t>(left, block.size())));
        return path.string();
    }
};

// How far the process has read the file open as fd, or whether it has mapped it: -1 while
// neither, the position otherwise (0 for a mapping).
long long ReadPosition(pid_t pid, int fd, const std::string& path)
{
    std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + std::to_string(fd));
    std::string key;
    long long position = 0;
    if (info >> key >> position && key == "pos:" && position > 0)
        return position;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= path.size() &&
            line.compare(line.size() - path.size(), path.size(), path) == 0)
            return 0;
    return -1;
}

// Another program cuts the input short or extends it while it is read: an error, never SIGBUS,
// no output.
TEST_F(CliInputTest, InputFileThatChangesSizeWhileRead)
{
    constexpr std::uintmax_t kSize = std::uintmax_t{512} << 20;
    const struct
    {
        const char* command;
        std::uintmax_t newSize;
    } kCases[] = {{"seal", 1 << 20}, {"open", 1 << 20}, {"seal", kSize + 1}, {"open", kSize + 1}};
    for (const auto& [command, newSize] : kCases) {
        SCOPED_TRACE(std::string(command) + " to " + std::to_string(newSize));
        const std::string input = std::string(command) == "open"
                                      ? Base64Characters("mensaje.bin", kSize)
                                      : Sparse("mensaje.bin", kSize);
        const std::string out = (dir / "salida.txt").string();
        const std::string err = (dir / "errores.txt").string();
        const pid_t child = StartCli({command, "--in", input, "--out", out}, "/dev/null", err);
        // Stopped once it has begun to read (or has mapped the file), then the file is changed.
        bool changed = false;
        const std::string fdDir = "/proc/" + std::to_string(child) + "/fd/";
        while (!changed && ::waitpid(child, nullptr, WNOHANG) == 0) {
            for (int fd = 3; fd < 16 && !changed; ++fd) {
                std::error_code ec;
                if (fs::read_symlink(fdDir + std::to_string(fd), ec) != input)
                    continue;
                const long long position = ReadPosition(child, fd, input);
                if (position < 0)
                    continue;
                ::kill(child, SIGSTOP);
                if (static_cast<std::uintmax_t>(ReadPosition(child, fd, input)) < kSize) {
                    fs::resize_file(input, newSize);
                    changed = true;
                }
                ::kill(child, SIGCONT);
            }
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(changed) << "the command was over before the file could be changed";
        EXPECT_FALSE(WIFSIGNALED(status)) << "ended by " << strsignal(WTERMSIG(status));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
        EXPECT_EQ(ReadBinaryFile(err),
                  "No se puede leer \"" + input + "\". El archivo cambió mientras se leía.\n");
        EXPECT_FALSE(fs::exists(out));
        fs::remove(input);
    }
}

// Input past the format's limit is refused without being read: a regular file by its size, an
// endless stream once it passes the limit.
TEST_F(CliInputTest, InputBeyondTheFormatsLimit)
{
    const std::string huge = Sparse("enorme.bin", std::uintmax_t{3} << 30);
    const TRun seal = RunCli({"seal", "--in", huge}, "", "k");
    EXPECT_EQ(seal.status, 1);
    EXPECT_EQ(seal.err, "El mensaje es demasiado grande para encriptarse.\n");
    EXPECT_LT(seal.maxRssKiB, 256 << 10) << "the file was read";
    const TRun open = RunCli({"open", "--in", huge}, "", "k");
    EXPECT_EQ(open.status, 1);
    EXPECT_EQ(open.err, "El mensaje encriptado es demasiado grande: ninguno pasa de 2952790002 "
                        "caracteres.\n");
    EXPECT_LT(open.maxRssKiB, 256 << 10) << "the file was read";

    // Reads up to the limit, 2,147,483,632 bytes, and no further.
    const TRun endless = RunCli({"seal", "--in", "/dev/zero"}, "", "k");
    EXPECT_EQ(endless.status, 1);
    EXPECT_EQ(endless.err, "El mensaje es demasiado grande para encriptarse.\n");
    EXPECT_LT(endless.maxRssKiB, 3l << 20);
}

// Open stops at the first byte that no armour holds, whatever comes after: an endless stream of
// zeros, a large binary file, junk after a message. It says where that byte stands, and holds a
// few megabytes meanwhile, not the input.
TEST_F(CliInputTest, OpenStopsAtTheFirstByteThatIsNoArmour)
{
    const std::string startsWell = Sparse("binario.bin", std::uintmax_t{1} << 30);
    {
        std::fstream file(startsWell, std::ios::binary | std::ios::in | std::ios::out);
        file << "AB";
    }
    const std::string sealed = Write("sellado.txt", EncriptarTexto(std::string(5000, 'm'), "k"));
    const std::string kNotBase64 = "no es un carácter de base64.\n";
    struct TCase
    {
        const char* name;
        std::string script; // the CLI and its arguments in "$0" "$@"
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<TCase> cases = {
        {"endless zeros as standard input",
         "exec \"$0\" \"$@\" < /dev/zero",
         {"open"},
         "Stream read error. entrada estándar, línea 1, columna 1: el byte 0x00 " + kNotBase64},
        {"endless zeros as a file",
         "exec \"$0\" \"$@\"",
         {"open", "--in", "/dev/zero"},
         "Stream read error. \"/dev/zero\", línea 1, columna 1: el byte 0x00 " + kNotBase64},
        {"a gigabyte file that starts as base64",
         "exec \"$0\" \"$@\"",
         {"open", "--in", startsWell},
         "Stream read error. \"" + startsWell + "\", línea 1, columna 3: el byte 0x00 " +
             kNotBase64},
        {"endless zeros after a message",
         "cat " + sealed + " /dev/zero | \"$0\" \"$@\"",
         {"open"},
         "Stream read error. entrada estándar, línea 106, columna 1: el byte 0x00 " + kNotBase64},
    };
    // What the tool holds doing nothing, which a sanitizer build makes hundreds of megabytes.
    const long idle = RunCli({"open"}, "", "k").maxRssKiB;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = RunCliThrough({"sh", "-c", c.script}, c.args, "", "k");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_LT(run.maxRssKiB, idle + (16 << 10));
    }
}

// Files of /proc and /sys say they hold 0 bytes, or a page, whatever they hold: they are read
// to their end, as a pipe is.
TEST_F(CliInputTest, KernelFilesAreReadAsPipesAre)
{
    std::vector<std::string> files = {"/proc/version", "/proc/self/status"};
    for (const char* path :
         {"/sys/devices/system/cpu/online", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        if (fs::exists(path))
            files.push_back(path);
    }
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const TRun run = RunCli({"seal", "--in", path}, "", "k");
        EXPECT_EQ(run.status, 0) << run.err;
        ASSERT_GT(run.out.size(), 10u);
        const TRun opened = RunCli({"open"}, run.out, "k");
        EXPECT_EQ(opened.status, 0) << opened.err;
        // /proc/self/status is the reader's own, and differs from one process to the next.
        if (path != "/proc/self/status") {
            EXPECT_EQ(opened.out, ReadBinaryFile(path));
        } else {
            EXPECT_EQ(opened.out.rfind("Name:\tselvanor-cli\n", 0), 0u) << opened.out;
        }
    }
    const TRun redirected =
        RunCliThrough({"sh", "-c", "exec \"$0\" \"$@\" < /proc/version"}, {"seal"}, "", "k");
    EXPECT_EQ(redirected.status, 0) << redirected.err;
    EXPECT_EQ(redirected.out, EncriptarTexto(ReadBinaryFile("/proc/version"), "k"));
}

TEST_F(CliInputTest, PasswordFileIsReadUpToItsFirstLine)
{
    const std::string longLine = Write("larga.txt", std::string(5000, 'p') + "\nk\n");
    const std::string longest = Write("justa.txt", std::string(4096, 'q') + "\n");
    for (const std::string& file : {longLine, std::string("/dev/zero")}) {
        SCOPED_TRACE(file);
        const TRun run = RunCli({"seal", "--password-file", file}, "m", nullptr);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "La primera línea de \"" + file +
                               "\" pasa de 4096 bytes: no puede ser un password.\n");
        EXPECT_EQ(run.out, "");
    }
    const TRun atTheBound = RunCli({"seal", "--password-file", longest}, "m", nullptr);
    EXPECT_EQ(atTheBound.status, 0) << atTheBound.err;
    EXPECT_EQ(atTheBound.out, EncriptarTexto("m", std::string(4096, 'q')));

    // A pipe whose writer stays after the first line: the line is enough.
    const std::string fifo = (dir / "clave").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        if (::write(fd, "clave\n", 6) == 6)
            ::pause();
        ::_exit(0);
    }
    const TRun fromPipe =
        RunCliThrough({"timeout", "20"}, {"seal", "--password-file", fifo}, "m", nullptr);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(fromPipe.status, 0) << "held up by the open pipe (" << fromPipe.err << ")";
    EXPECT_EQ(fromPipe.out, EncriptarTexto("m", "clave"));
}

// "--password-file -" reads the password from standard input, as "--in -" reads the message,
// when the message comes from a file; both from standard input is a usage error.
TEST_F(CliInputTest, PasswordFromStandardInput)
{
    const std::string message = Write("mensaje.txt", "texto");
    const std::string sealed = Write("sellado.txt", EncriptarTexto("texto", "clave"));
    Write("-", "de-archivo\n");
    const std::string kBoth = "selvanor-cli: --password-file - toma el password de la entrada "
                              "estándar, que ya trae el mensaje: indique el mensaje con --in "
                              "ARCHIVO\nPruebe «selvanor-cli --help».\n";
    struct TCase
    {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        bool throughPipe;
        int status;
        std::string out; // or the error, for a failure
    };
    const std::vector<TCase> cases = {
        {"sealing a file",
         {"seal", "--in", message, "--password-file", "-"},
         "clave\nmás",
         false,
         0,
         EncriptarTexto("texto", "clave")},
        {"opening a file, the password through a pipe",
         {"open", "--in", sealed, "--password-file=-"},
         "clave\r\n",
         true,
         0,
         "texto"},
        {"a file named -",
         {"seal", "--in", message, "--password-file", "./-"},
         "clave\n",
         false,
         0,
         EncriptarTexto("texto", "de-archivo")},
        {"a first line too long",
         {"seal", "--in", message, "--password-file", "-"},
         std::string(5000, 'p'),
         false,
         1,
         "La primera línea de la entrada estándar pasa de 4096 bytes: no puede ser un password.\n"},
        {"the message from standard input as well",
         {"seal", "--password-file", "-"},
         "clave\n",
         false,
         2,
         kBoth},
        {"the message from - as well",
         {"open", "--in", "-", "--password-file", "-"},
         "clave\n",
         false,
         2,
         kBoth},
        // Names of standard input are standard input, from a file or a pipe.
        {"the message from /dev/stdin as well",
         {"seal", "--in", "/dev/stdin", "--password-file", "-"},
         "clave\n",
         false,
         2,
         kBoth},
        {"the message from /proc/self/fd/0 through a pipe as well",
         {"open", "--in=/proc/self/fd/0", "--password-file", "-"},
         "clave\n",
         true,
         2,
         kBoth},
    };
    const fs::path saved = fs::current_path();
    fs::current_path(dir);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = RunCli(c.args, c.input, "otra", {}, c.throughPipe);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(c.status == 0 ? run.out : run.err, c.out);
        if (c.status != 0) {
            EXPECT_EQ(run.out, "");
        }
    }
    fs::current_path(saved);
}

TEST_F(CliInputTest, StandardStreamsByNameAndDash)
{
    const std::string sealed = EncriptarTexto("hola", "k");
    // Standard input that cannot be read is named as such.
    const TRun unreadable =
        RunCliThrough({"sh", "-c", "exec \"$0\" \"$@\" < /"}, {"seal"}, "", "k");
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "No se puede leer la entrada estándar. Is a directory.\n");

    const std::string dashFile = Write("-", "guión");
    struct TCase
    {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string out; // or the start of the error for status 2
    };
    const std::vector<TCase> cases = {
        {"- for both", {"seal", "--in", "-", "--out=-"}, 0, sealed},
        {"-- ends the options", {"seal", "--in=-", "--"}, 0, sealed},
        {"the command after --", {"--in", "-", "--", "seal"}, 0, sealed},
        {"an option after -- is no option",
         {"seal", "--", "--in"},
         2,
         "selvanor-cli: argumento inesperado: --in"},
        {"a file named -", {"seal", "--in", "./-"}, 0, EncriptarTexto("guión", "k")},
        {"--in twice",
         {"seal", "--in", "-", "--in", "-"},
         2,
         "selvanor-cli: --in aparece más de una vez"},
        {"--out twice",
         {"seal", "--out=a", "--out=a"},
         2,
         "selvanor-cli: --out aparece más de una vez"},
        {"--expiry twice",
         {"seal", "--expiry", "day", "--expiry", "day"},
         2,
         "selvanor-cli: --expiry aparece más de una vez"},
        {"the command twice", {"seal", "seal"}, 2, "selvanor-cli: argumento inesperado: seal"},
        {"an empty file name, as --expiry= is an empty value",
         {"seal", "--in="},
         2,
         "selvanor-cli: el nombre de archivo de --in está vacío\nPruebe «selvanor-cli --help».\n"},
        {"a value given to --help",
         {"--help=x"},
         2,
         "selvanor-cli: --help no lleva valor: --help=x\nPruebe «selvanor-cli --help».\n"},
    };
    const fs::path saved = fs::current_path();
    fs::current_path(dir);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = RunCli(c.args, "hola", "k");
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status == 0) {
            EXPECT_EQ(run.out, c.out);
        } else {
            EXPECT_EQ(run.err.rfind(c.out, 0), 0u) << run.err;
        }
    }
    fs::current_path(saved);
    EXPECT_FALSE(fs::exists(dir / "a"));
}

} // namespace
} // namespace selvanor::test
