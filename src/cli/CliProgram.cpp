// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliProgram.h"

#include "cli/CliCommands.h"
#include "cli/CliOptions.h"
#include "cli/CliVersion.h"
#include "cli/ExpiryDateText.h"
#include "files/ConsoleText.h"
#include "files/FileNames.h"
#include "files/SignalCleanup.h"
#include "platform/Errors.h"
#include "platform/FileErrors.h"
#include "platform/system/ForcedPath.h"
#include "platform/system/NoCoreFiles.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

namespace selvanor::cli {

namespace {

// The help or the version on standard output, flushed here so that a write that fails (a full
// disk, a closed descriptor) is reported as the commands report it, not lost at exit.
void PrintToStandardOutput(const std::string& text)
{
    if (!WriteText(stdout, text) || std::fflush(stdout) != 0)
        throw EFileError(TFileOperation::Write, kStandardOutputName, errno);
}

// A line on standard error, shown as it reads on a console.
void ReportError(const std::string& line)
{
    WriteText(stderr, line + "\n");
}

} // namespace

#ifdef _WIN32
int RunProgram(int argc, wchar_t** argv)
{
    // The arguments in UTF-8, as the rest of the program takes text and names.
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Utf8OfWide(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return RunProgram(argc, pointers.data());
}
#endif

int RunProgram(int argc, char** argv)
{
    KeepSecretsOutOfCoreFiles();
    InstallSignalCleanup();
    try {
        const TCliOptions options =
            ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (options.command == TCommand::Help) {
            PrintToStandardOutput(kUsageText);
            return 0;
        }
        CheckForcedPathWords(ForcedPathList());
        if (options.command == TCommand::Version) {
            PrintToStandardOutput(VersionText());
            return 0;
        }
        RunCommand(options);
        return 0;
    } catch (const EUsageError& e) {
        ReportError(std::string("selvanor-cli: ") + e.what() + "\nPruebe «selvanor-cli --help».");
        return 2;
    } catch (const EDateTextNeeded& e) {
        // Today's date text cannot be used with this locale (a name or text in its short date
        // format): the user has to give the date text.
        ReportError(ErrorBoxText(e.what()) +
                    "\nCon esta configuración regional, indique el texto de fecha con "
                    "--date-text.");
        return 1;
    } catch (const std::bad_alloc&) {
        ReportError(ErrorBoxText("Out of memory"));
        return 1;
    } catch (const std::exception& e) {
        ReportError(ErrorBoxText(e.what()));
        return 1;
    }
}

} // namespace selvanor::cli
