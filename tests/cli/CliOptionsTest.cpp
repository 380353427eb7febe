// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of selvanor-cli, parsed in process: what each good one asks for, and the
// usage error of each bad one, word for word.
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace selvanor::cli {
namespace {

using TText = std::optional<std::string>;

TCliOptions Options(TCommand command, TText in = {}, TText out = {}, TText passwordFile = {},
                    TExpiry expiry = TExpiry::None, TText dateText = {})
{
    TCliOptions options;
    options.command = command;
    options.inPath = std::move(in);
    options.outPath = std::move(out);
    options.passwordFile = std::move(passwordFile);
    options.expiry = expiry;
    options.dateText = std::move(dateText);
    return options;
}

// The options of a command that reads its password from standard input.
TCliOptions WithPasswordFromStandardInput(TCliOptions options)
{
    options.passwordFromStandardInput = true;
    return options;
}

struct TGoodLine
{
    const char* name;
    std::vector<std::string> args;
    TCliOptions expected;
};

TEST(ParseCommandLine, GoodLinesGiveTheirOptions)
{
    const std::vector<TGoodLine> cases = {
        {"command alone", {"seal"}, Options(TCommand::Seal)},
        {"files as next arguments",
         {"open", "--in", "a.txt", "--out", "b.txt"},
         Options(TCommand::Open, "a.txt", "b.txt")},
        {"values after '='",
         {"open", "--in=a.txt", "--password-file=/k", "--out=b=c.txt"},
         Options(TCommand::Open, "a.txt", "b=c.txt", "/k")},
        {"'-' names the standard streams",
         {"seal", "--in", "-", "--out=-"},
         Options(TCommand::Seal)},
        {"'./-' is a file", {"seal", "--in", "./-"}, Options(TCommand::Seal, "./-")},
        {"'-' as the password file is standard input",
         {"open", "--in", "m.txt", "--password-file", "-"},
         WithPasswordFromStandardInput(Options(TCommand::Open, "m.txt"))},
        {"'./-' as the password file is a file",
         {"open", "--password-file=./-"},
         Options(TCommand::Open, {}, {}, "./-")},
        {"options before the command",
         {"--expiry", "day", "--date-text", "13/12/25", "open"},
         Options(TCommand::Open, {}, {}, {}, TExpiry::Day, "13/12/25")},
        {"every expiry word",
         {"seal", "--expiry=month", "--date-text", "12/2025"},
         Options(TCommand::Seal, {}, {}, {}, TExpiry::Month, "12/2025")},
        {"year without a date text",
         {"seal", "--expiry", "year"},
         Options(TCommand::Seal, {}, {}, {}, TExpiry::Year)},
        {"none is no expiry", {"seal", "--expiry", "none"}, Options(TCommand::Seal)},
        {"a date text that looks like an option",
         {"seal", "--expiry", "day", "--date-text", "-1"},
         Options(TCommand::Seal, {}, {}, {}, TExpiry::Day, "-1")},
        {"'--' ends the options", {"--", "open"}, Options(TCommand::Open)},
        {"--help wins over what follows", {"seal", "--help", "--frob"}, Options(TCommand::Help)},
        {"-h", {"-h"}, Options(TCommand::Help)},
        {"--version wins over what follows", {"--version", "sign"}, Options(TCommand::Version)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TCliOptions options = ParseCommandLine(c.args);
        EXPECT_EQ(options.command, c.expected.command);
        EXPECT_EQ(options.inPath, c.expected.inPath);
        EXPECT_EQ(options.outPath, c.expected.outPath);
        EXPECT_EQ(options.passwordFile, c.expected.passwordFile);
        EXPECT_EQ(options.passwordFromStandardInput, c.expected.passwordFromStandardInput);
        EXPECT_EQ(options.expiry, c.expected.expiry);
        EXPECT_EQ(options.dateText, c.expected.dateText);
    }
}

struct TBadLine
{
    std::vector<std::string> args;
    std::string error;
};

TEST(ParseCommandLine, BadLinesAreUsageErrors)
{
    const std::vector<TBadLine> cases = {
        {{}, "falta la orden: seal u open"},
        {{"--in", "a.txt"}, "falta la orden: seal u open"},
        {{"sign"}, "argumento inesperado: sign"},
        {{"seal", "open"}, "argumento inesperado: open"},
        {{"seal", "--", "--in"}, "argumento inesperado: --in"},
        {{"seal", "--in", "a", "--in", "b"}, "--in aparece más de una vez"},
        {{"seal", "--out=a", "--out", "b"}, "--out aparece más de una vez"},
        {{"seal", "--expiry", "day", "--expiry=day"}, "--expiry aparece más de una vez"},
        {{"seal", "--out"}, "falta el valor de --out"},
        {{"seal", "--expiry", "week"},
         "valor de --expiry desconocido: «week» (none, day, month o year)"},
        {{"seal", "--expiry="}, "valor de --expiry desconocido: «» (none, day, month o year)"},
        {{"seal", "--password", "x"},
         "el password no se acepta como argumento (se vería en la lista de procesos); use "
         "--password-file o SELVANOR_PASSWORD"},
        {{"seal", "--password=x"},
         "el password no se acepta como argumento (se vería en la lista de procesos); use "
         "--password-file o SELVANOR_PASSWORD"},
        {{"seal", "--password-file", "-"},
         "--password-file - toma el password de la entrada estándar, que ya trae el mensaje: "
         "indique el mensaje con --in ARCHIVO"},
        {{"open", "--in=-", "--password-file=-"},
         "--password-file - toma el password de la entrada estándar, que ya trae el mensaje: "
         "indique el mensaje con --in ARCHIVO"},
        {{"open", "--in", "/dev/stdin", "--password-file", "-"},
         "--password-file - toma el password de la entrada estándar, que ya trae el mensaje: "
         "indique el mensaje con --in ARCHIVO"},
        {{"open", "--password-file=-", "--in=/proc/self/fd/0"},
         "--password-file - toma el password de la entrada estándar, que ya trae el mensaje: "
         "indique el mensaje con --in ARCHIVO"},
        {{"seal", "--in="}, "el nombre de archivo de --in está vacío"},
        {{"seal", "--out", ""}, "el nombre de archivo de --out está vacío"},
        {{"open", "--in", "m.txt", "--password-file="},
         "el nombre de archivo de --password-file está vacío"},
        {{"--help=x"}, "--help no lleva valor: --help=x"},
        {{"seal", "--version="}, "--version no lleva valor: --version="},
        {{"seal", "--frob"}, "opción desconocida: --frob"},
        {{"seal", "-x"}, "opción desconocida: -x"},
        {{"seal", "--date-text", "13/12/25"},
         "--date-text sólo tiene sentido con --expiry day, month o year"},
        {{"open", "--expiry", "none", "--date-text=2025"},
         "--date-text sólo tiene sentido con --expiry day, month o year"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& arg : c.args)
            line += " " + arg;
        SCOPED_TRACE("selvanor-cli" + line);
        try {
            ParseCommandLine(c.args);
            ADD_FAILURE() << "no usage error";
        } catch (const EUsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

} // namespace
} // namespace selvanor::cli
