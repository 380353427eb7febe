// SPDX-License-Identifier: GPL-3.0-or-later
// selvanor-cli end to end, through the built binary.
#include "CliFolderTest.h"
#include "CliRunner.h"
#include "TestData.h"
#include "cipher/AESPath.h"
#include "sealing/ArmourPath.h"
#include "sealing/TextSealing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace selvanor::test {
namespace {

namespace fs = std::filesystem;

class CliTest : public CliFolderTest
{
protected:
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
    EXPECT_EQ(ReadBinaryFile(sealedPath), EncriptarTexto(message, "clave"));
    const TRun opened = RunCli({"open", "--in=" + sealedPath, "--out=" + openedPath}, "", "clave");
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, "");
    EXPECT_EQ(ReadBinaryFile(openedPath), message);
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
    const TRun fromPipe = RunCli({"seal"}, message, "clave", {}, true);
    ASSERT_EQ(fromPipe.status, 0) << fromPipe.err;
    EXPECT_TRUE(fromPipe.out == expected);

    const TRun openedFromFile = RunCli({"open", "--in", sealedPath}, "", "clave");
    ASSERT_EQ(openedFromFile.status, 0) << openedFromFile.err;
    EXPECT_TRUE(openedFromFile.out == message);
    const TRun openedFromPipe = RunCli({"open"}, expected, "clave", {}, true);
    ASSERT_EQ(openedFromPipe.status, 0) << openedFromPipe.err;
    EXPECT_TRUE(openedFromPipe.out == message);
}

// A file of every length that meets an edge of the tool's own buffers seals exactly as the
// library does: a block and a line of armour, one write's worth of armour (16 pieces of 1024
// lines, 786,432 sealed bytes with the 4-byte header), a 2 MiB huge page, an 8 MiB read.
TEST_F(CliTest, FilesOfEdgeLengthsSealAsTheLibrarySeals)
{
    constexpr std::size_t kWriteText = 16 * 1024 * 48 - 4;
    constexpr std::size_t kHugePage = 2u << 20;
    constexpr std::size_t kRead = 8u << 20;
    // clang-format off
    const std::size_t kLengths[] = {0, 1, 15, 16, 17, 43, 44, 45, 47, 48, 49,
                                    kWriteText - 16, kWriteText, kWriteText + 1,
                                    kHugePage, kHugePage + 1, kRead - 1, kRead};
    // clang-format on
    std::string random(kLengths[std::size(kLengths) - 1], '\0');
    std::uint32_t state = 2024;
    for (auto& c : random) {
        state = state * 1664525 + 1013904223;
        c = static_cast<char>(state >> 24);
    }
    for (const std::size_t length : kLengths) {
        SCOPED_TRACE(length);
        const std::string message = random.substr(0, length);
        const TRun sealed = RunCli({"seal", "--in", Write("mensaje.bin", message)}, "", "clave");
        ASSERT_EQ(sealed.status, 0) << sealed.err;
        EXPECT_TRUE(sealed.out == EncriptarTexto(message, "clave"));
    }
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
    // Another day's text is another key: the bytes after "m" in its block show it.
    const TRun otherDay = RunCli({"open", "--expiry=day", "--date-text=14/12/2025"}, day.out, "pw");
    EXPECT_EQ(otherDay.status, 1);
    EXPECT_EQ(otherDay.out, "");
    EXPECT_NE(otherDay.err.find("«14/12/2025»"), std::string::npos) << otherDay.err;
}

struct TLocalDate
{
    int year, month, day;
};

TLocalDate LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

struct TTodayCase
{
    TLocaleEnvironment locale;
    const char* expiry;
    // Today's date text, printed here from the clock rather than through the date writer.
    std::string (*dateText)(const TLocalDate&);
};

TEST_F(CliTest, ExpiryWithoutDateTextUsesTodaysTextOfTheLocale)
{
    const std::vector<TTodayCase> cases = {
        // Windows' short date of the locale, as a message sealed there with today's default has.
        {{{"LANG", "es_MX.UTF-8"}},
         "day",
         [](const TLocalDate& t) { return Printed("%02d/%02d/%04d", t.day, t.month, t.year); }},
        {{{"LANG", "es_ES.UTF-8"}},
         "day",
         [](const TLocalDate& t) { return Printed("%02d/%02d/%04d", t.day, t.month, t.year); }},
        {{{"LANG", "en_US.UTF-8"}},
         "day",
         [](const TLocalDate& t) { return Printed("%d/%d/%04d", t.month, t.day, t.year); }},
        {{{"LC_TIME", "de_DE.UTF-8"}},
         "day",
         [](const TLocalDate& t) { return Printed("%02d.%02d.%04d", t.day, t.month, t.year); }},
        {{{"LC_ALL", "fr_FR.UTF-8"}},
         "day",
         [](const TLocalDate& t) { return Printed("%02d/%02d/%04d", t.day, t.month, t.year); }},
        {{{"LANG", "ko_KR.UTF-8"}},
         "day",
         [](const TLocalDate& t) { return Printed("%04d-%02d-%02d", t.year, t.month, t.day); }},
        // A locale the table does not have: Qt's short date (it_CH "dd.MM.yy").
        {{{"LANG", "it_CH.UTF-8"}},
         "day",
         [](const TLocalDate& t) {
             return Printed("%02d.%02d.%02d", t.day, t.month, t.year % 100);
         }},
        {{{"LC_TIME", "de_DE.UTF-8"}},
         "month",
         [](const TLocalDate& t) { return Printed("%02d.%04d", t.month, t.year); }},
        {{{"LANG", "es_MX.UTF-8"}},
         "month",
         [](const TLocalDate& t) { return Printed("%02d/%04d", t.month, t.year); }},
        {{},
         "day",
         [](const TLocalDate& t) { return Printed("%d/%d/%02d", t.month, t.day, t.year % 100); }},
        {{}, "month", [](const TLocalDate& t) { return Printed("%02d/%04d", t.month, t.year); }},
        {{{"LANG", "es_MX.UTF-8"}},
         "year",
         [](const TLocalDate& t) { return Printed("%04d", t.year); }},
    };
    for (const auto& c : cases) {
        const std::string where = c.locale.empty() ? "no locale" : c.locale[0].second;
        SCOPED_TRACE(where + " --expiry " + c.expiry);
        const std::string before = c.dateText(LocalToday());
        const TRun sealed = RunCli({"seal", "--expiry", c.expiry}, "mensaje", "pw", c.locale);
        const std::string after = c.dateText(LocalToday());
        ASSERT_EQ(sealed.status, 0) << sealed.err;
        EXPECT_TRUE(sealed.out == EncriptarTexto("mensaje", "pw" + before) ||
                    sealed.out == EncriptarTexto("mensaje", "pw" + after))
            << "not sealed under " << before;
        const TRun opened =
            RunCli({"open", "--expiry", c.expiry, "--date-text", before}, sealed.out, "pw");
        EXPECT_EQ(opened.out, "mensaje");
    }
}

// The locale module is part of the program, loaded from memory only for today's date text: a
// copy of the program alone in a folder of its own gives today's date text as the original does,
// and a file planted where an installation used to keep the module is never loaded.
TEST_F(CliTest, CopiedProgramReadsTheLocaleAndLoadsNothingBesideIt)
{
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "lib/selvanor/modules");
    const fs::path copy = dir / "bin/selvanor-cli";
    fs::copy_file(CliPath(), copy);
    Write("lib/selvanor/modules/selvanor-locale.so", "no es un módulo");
    const TLocaleEnvironment mexico = {{"LANG", "es_MX.UTF-8"}};

    const TRun original = RunCli({"seal", "--expiry", "day"}, "m", "pw", mexico);
    // SELVANOR_CLI names the program under test; it does so again afterwards.
    struct TRestoreCli
    {
        const char* saved = std::getenv("SELVANOR_CLI");
        std::string savedValue = saved ? saved : "";
        ~TRestoreCli()
        {
            if (saved)
                ::setenv("SELVANOR_CLI", savedValue.c_str(), 1);
            else
                ::unsetenv("SELVANOR_CLI");
        }
    } restore;
    ::setenv("SELVANOR_CLI", copy.c_str(), 1);
    const TRun copied = RunCli({"seal", "--expiry", "day"}, "m", "pw", mexico);
    EXPECT_EQ(copied.status, 0) << copied.err;
    EXPECT_EQ(copied.err, "");
    // Sealed the same day, under the same date text (a run across midnight aside).
    EXPECT_EQ(copied.out, original.out);
    const TRun sealed = RunCli({"seal"}, "m", "pw", mexico);
    EXPECT_EQ(sealed.status, 0) << sealed.err;
    EXPECT_EQ(RunCli({"open"}, sealed.out, "pw", mexico).out, "m");
}

// A date text that cannot be used is refused before anything is asked for, and the error names
// it. Today's text, which the locale writes, says to give the date text with --date-text.
TEST_F(CliTest, DateTextsThatCannotBeUsedAreNamed)
{
    // bg_BG writes its short date as "13.12.25 г.": text after the date, which does not read
    // back as a date, and a letter that Windows-1252 does not have.
    const TLocaleEnvironment bulgarian = {{"LANG", "bg_BG.UTF-8"}};
    const TLocalDate today = LocalToday();
    const std::string digits = Printed("%d.%02d.%02d", today.day, today.month, today.year % 100);
    const std::string dayText = digits + " г.";
    const std::string kToday = "La configuración regional escribe la fecha de hoy como «" + dayText;
    const std::string kGiveIt =
        ".\nCon esta configuración regional, indique el texto de fecha con --date-text.\n";
    struct TCase
    {
        const char* name;
        std::vector<std::string> args;
        TLocaleEnvironment locale;
        std::string err;
    };
    const std::vector<TCase> cases = {
        {"today's month from a day text that does not read back",
         {"seal", "--expiry", "month"},
         bulgarian,
         kToday +
             "», que no se puede leer de vuelta como fecha: de ella no sale el texto de fecha "
             "de --expiry month" +
             kGiveIt},
        {"today's year likewise",
         {"open", "--expiry", "year"},
         bulgarian,
         kToday +
             "», que no se puede leer de vuelta como fecha: de ella no sale el texto de fecha "
             "de --expiry year" +
             kGiveIt},
        {"today's day text, with a letter outside Windows-1252",
         {"seal", "--expiry", "day"},
         bulgarian,
         kToday + "», que no se puede usar: el carácter «г» (U+0433) en la posición " +
             std::to_string(digits.size() + 2) + " no existe en la página de códigos Windows-1252" +
             kGiveIt},
        {"a given date text outside Windows-1252",
         {"seal", "--expiry", "day", "--date-text", "13/12/2025中"},
         {},
         "El texto de fecha «13/12/2025中» no se puede usar: el carácter «中» (U+4E2D) en la "
         "posición 11 no existe en la página de códigos Windows-1252.\n"},
        {"a given date text that is not UTF-8, shown escaped",
         {"open", "--expiry", "month", "--date-text", "\x1B[2J\xC3"},
         {},
         "El texto de fecha «\\x1B[2J\\xC3» no se puede usar: el texto no es UTF-8 válido en la "
         "posición 5.\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No password either: the date text is settled before anything is asked for.
        const TRun run = RunCli(c.args, "m", nullptr, c.locale);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // A date text given on the command line needs no reading back.
    const TRun given =
        RunCli({"seal", "--expiry", "month", "--date-text", "12/2025"}, "m", "pw", bulgarian);
    EXPECT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(given.out, EncriptarTexto("m", "pw12/2025"));
}

struct TFailureCase
{
    const char* name;
    std::vector<std::string> args;
    std::string input;
    const char* password;
    int status;
    std::string errorStart;
    TLocaleEnvironment locale = {};
};

TEST_F(CliTest, FailuresWriteNothingOnStandardOutput)
{
    const std::vector<TFailureCase> cases = {
        {"empty password", {"seal"}, "x", "", 1, "Se requiere de un password para continuar.\n"},
        {"unreadable armour",
         {"open"},
         "esto no es base64",
         "k",
         1,
         "Stream read error. entrada estándar, línea 1, columna 18: el texto termina a mitad de "
         "un grupo de 4 caracteres.\n"},
        {"empty armour",
         {"open"},
         "",
         "k",
         1,
         "Stream read error. no hay ningún mensaje encriptado en la entrada estándar.\n"},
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
         "El password tiene un carácter que no es UTF-8 válido o que no existe en la página de "
         "códigos Windows-1252.\n"},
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
        {"expiry without date text where the day text does not read back",
         {"seal", "--expiry", "year"},
         "x",
         "k",
         1,
         "La configuración regional escribe la fecha de hoy como «",
         {{"LANG", "bg_BG.UTF-8"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = RunCli(c.args, c.input, c.password, c.locale);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, c.errorStart.size()), c.errorStart);
    }
}

struct TSecretRun
{
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string password; // through SELVANOR_PASSWORD
    int status;
};

TEST_F(CliTest, NoRunShowsThePassword)
{
    // A password that no message, path or armour holds by chance; "Plateado" is in it in UTF-8
    // and in Windows-1252 alike.
    const std::string password = "Zorro-Plateado-7391-ñ";
    const std::string sealed = EncriptarTexto("mensaje", "Zorro-Plateado-7391-\xF1");
    const std::string passwordFile = Write("clave.txt", password + "\n");
    const std::vector<TSecretRun> cases = {
        {"sealing", {"seal"}, "mensaje", password, 0},
        {"opening", {"open"}, sealed, password, 0},
        {"password from a file", {"open", "--password-file", passwordFile}, sealed, "", 0},
        {"with a date text",
         {"seal", "--expiry", "day", "--date-text", "13/12/2025"},
         "m",
         password,
         0},
        {"rejected armour", {"open"}, "no es base64", password, 1},
        {"cut armour", {"open"}, sealed.substr(0, 4), password, 1},
        {"damaged length", {"open"}, "////fwAAAAAAAAAAAAAAAAAAAAA=", password, 1},
        {"date text outside the code page",
         {"seal", "--expiry", "day", "--date-text", "13/12/2025中"},
         "m",
         password,
         1},
        {"output into a folder", {"seal", "--out", dir.string()}, "m", password, 1},
        {"password outside the code page", {"seal"}, "m", password + "中", 1},
        {"password that is not UTF-8", {"seal"}, "m", password + "\xC3", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = RunCli(c.args, c.input, c.password.c_str());
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out.find("Plateado"), std::string::npos);
        EXPECT_EQ(run.err.find("Plateado"), std::string::npos) << run.err;
        if (c.password.find("中") != std::string::npos) {
            EXPECT_EQ(run.err.find("中"), std::string::npos) << "not even the refused character";
        }
    }
}

// A file name is shown with its control characters escaped, whichever error names it: a name
// that holds ESC [2J would otherwise clear the terminal the error is shown on, and one that
// holds U+202E would be shown reversed.
TEST_F(CliTest, FileNamesInErrorsShowControlCharactersEscaped)
{
    const std::string d = dir.string();
    const std::string message = Write("mensaje.txt", "m");
    Write("a\tb.txt", "#");
    struct TCase
    {
        const char* name;
        std::vector<std::string> args;
        std::string errorStart;
    };
    const std::vector<TCase> cases = {
        {"an input file",
         {"seal", "--in", d + "/x\x1B[2J"},
         "Cannot open file \"" + d + "/x\\x1B[2J\". No such file or directory.\n"},
        {"an output file",
         {"seal", "--in", message, "--out", d + "/no\nexiste/m.txt"},
         "Cannot create file \"" + d + "/no\\x0Aexiste/m.txt\". No such file or directory.\n"},
        {"a password file",
         {"seal", "--in", message, "--password-file", d + "/ñandú\r\x7F"},
         "Cannot open file \"" + d + "/ñandú\\x0D\\x7F\". No such file or directory.\n"},
        {"a right-to-left override, which would show the name reversed",
         {"seal", "--in", d + "/\u202Etxt.exe"},
         "Cannot open file \"" + d + "/\\xE2\\x80\\xAEtxt.exe\". No such file or directory.\n"},
        {"where an armour breaks a rule",
         {"open", "--in", d + "/a\tb.txt"},
         "Stream read error. \"" + d + "/a\\x09b.txt\", "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = RunCli(c.args, "", "k");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.substr(0, c.errorStart.size()), c.errorStart);
        EXPECT_EQ(
            std::count_if(run.err.begin(), run.err.end(),
                          [](char ch) { return std::iscntrl(static_cast<unsigned char>(ch)); }),
            1)
            << "a control character other than the final line break: " << run.err;
    }
}

TEST_F(CliTest, FailedCommandLeavesOutputFileUntouched)
{
    const std::string out = Write("resultado.txt", "contenido anterior");
    const TRun run = RunCli({"open", "--out", out}, "@@@", "k");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadBinaryFile(out), "contenido anterior");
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
    EXPECT_EQ(ReadBinaryFile(out), "AAAAAA==\r\n");
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CliTest, HelpDescribesCommands)
{
    const TRun help = RunCli({"--help"}, "", nullptr);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("selvanor-cli seal|open"), std::string::npos);
    EXPECT_NE(help.out.find("--password-file"), std::string::npos);
    EXPECT_NE(help.out.find("mismo texto de fecha"), std::string::npos);
    EXPECT_NE(help.out.find("--date-text"), std::string::npos);
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    EXPECT_NE(help.out.find("  -h, --help "), std::string::npos);
    EXPECT_NE(help.out.find("Estado de salida: 0 si la orden salió bien; 1 si"), std::string::npos);
    EXPECT_NE(help.out.find("2 ante un error de uso"), std::string::npos);
    EXPECT_EQ(RunCli({"-h"}, "", nullptr).out, help.out);
}

// The help and the version are output like any other: one that cannot be written is reported
// on standard error with exit status 1, as the commands report it.
TEST_F(CliTest, HelpAndVersionReportAFailedWrite)
{
    struct TCase
    {
        const char* redirection; // of standard output, in the shell's words
        const char* reason;
    };
    const TCase cases[] = {
        {">/dev/full", "No space left on device"},
        {">&-", "Bad file descriptor"},
    };
    for (const char* option : {"--help", "--version"}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(option) + " " + c.redirection);
            const TRun run = RunCliThrough(
                {"sh", "-c", std::string("\"$0\" \"$@\" ") + c.redirection}, {option}, "", nullptr);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err,
                      std::string("Stream write error. salida estándar: ") + c.reason + ".\n");
        }
    }
}

// "cifrado: aesni (disponibles: reference aesni)": the path in use, then every one the
// processor has.
template <typename TPath, std::size_t N, typename TName, typename TAvailable>
std::string ExpectedPathLine(const char* label, TPath active, const std::array<TPath, N>& paths,
                             TName name, TAvailable available)
{
    std::string line = std::string(label) + ": " + std::string(name(active)) + " (disponibles:";
    for (const TPath path : paths)
        if (available(path))
            line += " " + std::string(name(path));
    return line + ")";
}

// --version gives the version and the paths this processor gets, following SELVANOR_FORCE_PATH
// as sealing does; it wins over any other argument.
TEST_F(CliTest, VersionNamesTheCipherAndArmourPathsInUse)
{
    struct TCase
    {
        const char* forcePath; // SELVANOR_FORCE_PATH, unset when null
        std::vector<std::string> args;
        TAESPath cipherCeiling;
        TArmourPath armourCeiling;
    };
    const TCase cases[] = {
        {nullptr, {"--version"}, kAESPaths.back(), kArmourPaths.back()},
        {"reference,scalar", {"--version"}, TAESPath::Reference, TArmourPath::Scalar},
        {"aesni", {"seal", "--version"}, TAESPath::AesNi, kArmourPaths.back()},
        {"avx2", {"--version", "--in"}, kAESPaths.back(), TArmourPath::Avx2},
    };
    const char* const saved = std::getenv("SELVANOR_FORCE_PATH");
    const std::string savedValue = saved ? saved : "";
    for (const TCase& c : cases) {
        if (c.forcePath)
            ::setenv("SELVANOR_FORCE_PATH", c.forcePath, 1);
        else
            ::unsetenv("SELVANOR_FORCE_PATH");
        const TRun run = RunCli(c.args, "", nullptr);
        const std::string expected =
            "selvanor-cli 2.0.0\n" +
            ExpectedPathLine("cifrado", FastestAESPathUpTo(c.cipherCeiling), kAESPaths, AESPathName,
                             AESPathAvailable) +
            "\n" +
            ExpectedPathLine("armadura", FastestArmourPathUpTo(c.armourCeiling), kArmourPaths,
                             ArmourPathName, ArmourPathAvailable) +
            "\n";
        EXPECT_EQ(run.status, 0) << (c.forcePath ? c.forcePath : "(unset)");
        EXPECT_EQ(run.out, expected) << (c.forcePath ? c.forcePath : "(unset)");
        EXPECT_EQ(run.err, "");
    }
    if (saved)
        ::setenv("SELVANOR_FORCE_PATH", savedValue.c_str(), 1);
    else
        ::unsetenv("SELVANOR_FORCE_PATH");
}

// A word of SELVANOR_FORCE_PATH that no layer knows is a usage error, named, rather than a
// choice silently left to the processor; the words of both layers and their two words for the
// fastest path are taken, with spaces and empty words between them.
TEST_F(CliTest, UnknownWordsOfTheForcedPathAreUsageErrors)
{
    struct TCase
    {
        const char* forcePath;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string kWords = " (cifrado: reference, bitsliced, vector, ssse3, aesni, vaes256, "
                               "vaes512; armadura: scalar, avx2, avx512)\nPruebe «selvanor-cli "
                               "--help».\n";
    const std::vector<TCase> cases = {
        {"aesnl",
         {"seal"},
         2,
         "selvanor-cli: SELVANOR_FORCE_PATH: palabra desconocida «aesnl»" + kWords},
        {"scalar, AESNI",
         {"--version"},
         2,
         "selvanor-cli: SELVANOR_FORCE_PATH: palabra desconocida «AESNI»" + kWords},
        {"x\x1B[2J",
         {"open"},
         2,
         "selvanor-cli: SELVANOR_FORCE_PATH: palabra desconocida «x\\x1B[2J»" + kWords},
        {"vaes, simd,,reference ,avx2", {"seal"}, 0, ""},
        {"aesnl", {"--help"}, 0, ""},
    };
    const char* const saved = std::getenv("SELVANOR_FORCE_PATH");
    const std::string savedValue = saved ? saved : "";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.forcePath);
        ::setenv("SELVANOR_FORCE_PATH", c.forcePath, 1);
        const TRun run = RunCli(c.args, "m", "k");
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
    }
    if (saved)
        ::setenv("SELVANOR_FORCE_PATH", savedValue.c_str(), 1);
    else
        ::unsetenv("SELVANOR_FORCE_PATH");
}

} // namespace
} // namespace selvanor::test
