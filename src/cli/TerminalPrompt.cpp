// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalPrompt.h"

#include "cli/SignalCleanup.h"
#include "platform/Errors.h"
#include "platform/SecureWipe.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace selvanor::cli {

namespace {

const char* const kNoTerminal =
    "No hay terminal para pedir el password: use --password-file o SELVANOR_PASSWORD";

} // namespace

#ifndef _WIN32

TSecretBytes PromptWithoutEcho(const std::string& prompt)
{
    // The terminal itself, so that the prompt works while standard input carries the message.
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (tty == nullptr)
        throw EError(kNoTerminal);
    // Unbuffered, so that the typed line stays in no buffer but ours.
    std::setvbuf(tty, nullptr, _IONBF, 0);
    const int fd = ::fileno(tty);
    termios saved{};
    const bool haveTermios = ::tcgetattr(fd, &saved) == 0;
    if (haveTermios) {
        RestoreTerminalOnSignal(fd, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    std::fputs(prompt.c_str(), tty);
    std::fflush(tty);
    TSecretBytes line;
    for (int c; (c = std::fgetc(tty)) != EOF && c != '\n';)
        line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (haveTermios) {
        ::tcsetattr(fd, TCSAFLUSH, &saved);
        RestoreTerminalOnSignal(-1, nullptr);
    }
    std::fclose(tty);
    return line;
}

bool StandardErrorIsTerminal()
{
    return ::isatty(2) == 1;
}

#else

bool StandardErrorIsTerminal()
{
    return _isatty(2) != 0;
}

TSecretBytes PromptWithoutEcho(const std::string& prompt)
{
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE)
        throw EError(kNoTerminal);
    DWORD savedMode = 0;
    GetConsoleMode(input, &savedMode);
    SetConsoleMode(input, savedMode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::fputs(prompt.c_str(), stderr);
    wchar_t buffer[256];
    TWipeOnExit wipeBuffer(buffer);
    DWORD got = 0;
    std::vector<wchar_t, TWipingAllocator<wchar_t>> wide;
    while (ReadConsoleW(input, buffer, 256, &got, nullptr) && got > 0) {
        wide.insert(wide.end(), buffer, buffer + got);
        if (std::find(wide.begin(), wide.end(), L'\n') != wide.end())
            break;
    }
    SetConsoleMode(input, savedMode);
    CloseHandle(input);
    std::fputs("\n", stderr);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r'))
        wide.pop_back();
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                          nullptr, 0, nullptr, nullptr);
    TSecretBytes line(static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), line.data(), bytes,
                        nullptr, nullptr);
    return line;
}

#endif

} // namespace selvanor::cli
