// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRunner.h"

#include "TestData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace selvanor::test {

namespace fs = std::filesystem;

const char* CliPath()
{
    const char* chosen = std::getenv("SELVANOR_CLI");
    return chosen != nullptr && *chosen != '\0' ? chosen : SELVANOR_CLI_PATH;
}

namespace {

TRun Run(const std::vector<std::string>& prefix, const std::vector<std::string>& args,
         const std::string& input, const char* password, const TLocaleEnvironment& locale,
         bool throughPipe)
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
        for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
            ::unsetenv(variable);
        for (const auto& [variable, value] : locale)
            ::setenv(variable.c_str(), value.c_str(), 1);
        if (password)
            ::setenv("SELVANOR_PASSWORD", password, 1);
        else
            ::unsetenv("SELVANOR_PASSWORD");
        std::vector<char*> argv;
        for (const auto& a : prefix)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(const_cast<char*>(CliPath()));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (throughPipe)
        ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (feeder > 0)
        ::waitpid(feeder, nullptr, 0);
    TRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.maxRssKiB = usage.ru_maxrss;
    run.out = ReadBinaryFile(out);
    run.err = ReadBinaryFile(err);
    fs::remove_all(dir);
    return run;
}

} // namespace

TRun RunCli(const std::vector<std::string>& args, const std::string& input, const char* password,
            const TLocaleEnvironment& locale, bool throughPipe)
{
    return Run({}, args, input, password, locale, throughPipe);
}

pid_t StartCli(const std::vector<std::string>& args, const std::string& inputPath,
               const std::string& errorPath, unsigned long long fileSizeLimit)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const int in = ::open(inputPath.c_str(), O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0), ::dup2(out, 1), ::dup2(err, 2);
        const rlimit size{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::setenv("SELVANOR_PASSWORD", "k", 1);
        std::vector<char*> argv{const_cast<char*>(CliPath())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

TRun RunCliThrough(const std::vector<std::string>& prefix, const std::vector<std::string>& args,
                   const std::string& input, const char* password)
{
    return Run(prefix, args, input, password, {}, false);
}

} // namespace selvanor::test
