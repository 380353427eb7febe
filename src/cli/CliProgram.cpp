// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliProgram.h"

#include "cli/CliCommands.h"
#include "cli/CliOptions.h"
#include "cli/CliVersion.h"
#include "cli/ExpiryDateText.h"
#include "cli/FileErrors.h"
#include "files/SignalCleanup.h"
#include "platform/Errors.h"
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
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0)
        ThrowWriteError(kStandardOutputName, errno);
}

} // namespace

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
        if (options.command == TCommand::Version) {
            PrintToStandardOutput(VersionText());
            return 0;
        }
        RunCommand(options);
        return 0;
    } catch (const EUsageError& e) {
        std::fprintf(stderr, "selvanor-cli: %s\nPruebe «selvanor-cli --help».\n", e.what());
        return 2;
    } catch (const EDateTextNeeded& e) {
        // Today's date text cannot be used with this locale (a name or text in its short date
        // format): the user has to give the date text.
        std::fprintf(stderr,
                     "%s\nCon esta configuración regional, indique el texto de fecha con "
                     "--date-text.\n",
                     ErrorBoxText(e.what()).c_str());
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", ErrorBoxText("Out of memory").c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", ErrorBoxText(e.what()).c_str());
        return 1;
    }
}

} // namespace selvanor::cli
