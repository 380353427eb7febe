// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built selvanor-cli as a separate process, as a script would.
#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace selvanor::test {

struct TRun
{
    int status = -1;    // the exit status; -1 when a signal ended the run
    int signal = 0;     // the signal that ended it, if one did
    long maxRssKiB = 0; // the most memory it held at once
    std::string out;
    std::string err;
};

// The locale variables of a run; none set means the C locale, whose date settings are the
// defaults.
using TLocaleEnvironment = std::vector<std::pair<std::string, std::string>>;

// Runs the CLI with the given arguments and standard input, with SELVANOR_PASSWORD set to
// password (unset when null) and LC_ALL, LC_TIME and LANG as locale says. No terminal is
// attached, so a prompt cannot hang the test. Standard input is a file, or a pipe fed by a
// second process when throughPipe is set.
TRun RunCli(const std::vector<std::string>& args, const std::string& input, const char* password,
            const TLocaleEnvironment& locale = {}, bool throughPipe = false);

// As RunCli, with the CLI started through another program: prefix is that program and its
// arguments (such as setpriv or timeout), which get the CLI's path and args after them.
TRun RunCliThrough(const std::vector<std::string>& prefix, const std::vector<std::string>& args,
                   const std::string& input, const char* password);

// Starts the CLI with standard input from inputPath, standard output to /dev/null, standard
// error to errorPath, SELVANOR_PASSWORD "k" and the given file-size limit; returns its process
// id for the caller to watch, signal and wait for.
pid_t StartCli(const std::vector<std::string>& args, const std::string& inputPath,
               const std::string& errorPath = "/dev/null",
               unsigned long long fileSizeLimit = ~0ull);

// The CLI under test: SELVANOR_CLI when set (to run the tests against another build), else the
// one built beside the tests.
const char* CliPath();

} // namespace selvanor::test
