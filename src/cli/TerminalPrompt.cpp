// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalPrompt.h"

#include "cli/SignalCleanup.h"
#include "platform/Errors.h"
#include "platform/system/SecureWipe.h"

#include <cstdio>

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

std::string PromptWithoutEcho(const std::string& prompt)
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
    std::string line;
    line.reserve(256);
    for (int c; (c = std::fgetc(tty)) != EOF && c != '\n';) {
        if (line.size() == line.capacity()) {
            // Grown by hand, so that the old buffer with the first part of the password is wiped.
            std::string bigger;
            bigger.reserve(2 * line.capacity());
            bigger.assign(line);
            SecureWipe(line.data(), line.capacity());
            line.swap(bigger);
        }
        line += static_cast<char>(c);
    }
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

std::string PromptWithoutEcho(const std::string& prompt)
{
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE)
        throw EError(kNoTerminal);
    DWORD savedMode = 0;
    GetConsoleMode(input, &savedMode);
    SetConsoleMode(input, savedMode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::fputs(prompt.c_str(), stderr);
    std::string line;
    wchar_t buffer[256];
    DWORD got = 0;
    std::wstring wide;
    while (ReadConsoleW(input, buffer, 256, &got, nullptr) && got > 0) {
        wide.append(buffer, got);
        if (wide.find(L'\n') != std::wstring::npos)
            break;
    }
    SetConsoleMode(input, savedMode);
    CloseHandle(input);
    std::fputs("\n", stderr);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r'))
        wide.pop_back();
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                          nullptr, 0, nullptr, nullptr);
    line.resize(static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), line.data(), bytes,
                        nullptr, nullptr);
    SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
    return line;
}

#endif

} // namespace selvanor::cli
