// Runs the built selvanor-cli as a separate process, as a script would.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace selvanor::test {

struct TRun
{
    int status = -1;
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

} // namespace selvanor::test
