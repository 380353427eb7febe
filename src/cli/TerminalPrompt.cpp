// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalPrompt.h"

#include "cli/PasswordSource.h"
#include "files/SignalCleanup.h"
#include "platform/Errors.h"
#include "platform/system/SecureWipe.h"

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

namespace {

// The terminal itself, so that the prompt works while standard input carries the message;
// closed however the prompt ends.
class TTerminal
{
public:
    TTerminal() : m_file(std::fopen("/dev/tty", "r+"))
    {
        if (m_file == nullptr)
            throw EError(kNoTerminal);
        // Unbuffered, so that the typed line stays in no buffer but ours.
        std::setvbuf(m_file, nullptr, _IONBF, 0);
    }
    ~TTerminal() { std::fclose(m_file); }
    TTerminal(const TTerminal&) = delete;
    TTerminal& operator=(const TTerminal&) = delete;

    std::FILE* File() const { return m_file; }

private:
    std::FILE* m_file;
};

// Echo off while it lives, the typed line break still shown. The settings come back on every
// path out, and from a signal that ends the process meanwhile.
class TEchoOff
{
public:
    explicit TEchoOff(int fd) : m_fd(fd), m_active(::tcgetattr(fd, &m_saved) == 0)
    {
        if (!m_active)
            return;
        RestoreTerminalOnSignal(m_fd, &m_saved);
        termios quiet = m_saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(m_fd, TCSAFLUSH, &quiet);
    }
    ~TEchoOff()
    {
        if (!m_active)
            return;
        ::tcsetattr(m_fd, TCSAFLUSH, &m_saved);
        RestoreTerminalOnSignal(-1, nullptr);
    }
    TEchoOff(const TEchoOff&) = delete;
    TEchoOff& operator=(const TEchoOff&) = delete;

private:
    int m_fd;
    termios m_saved{};
    bool m_active;
};

} // namespace

TSecretBytes PromptWithoutEcho(const std::string& prompt)
{
    const TTerminal terminal;
    std::FILE* const tty = terminal.File();
    const TEchoOff echoOff(::fileno(tty));
    std::fputs(prompt.c_str(), tty);
    std::fflush(tty);
    TSecretBytes line;
    int c = 0;
    while ((c = std::fgetc(tty)) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    if (c == EOF) {
        // The end of input (Ctrl-D) or a terminal gone: no password was entered, and asking
        // again would only repeat the prompt. The line break that was not typed is shown, so
        // that the error starts a line of its own.
        std::fputs("\n", tty);
        throw EError(kPasswordRequired);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool StandardErrorIsTerminal()
{
    return ::isatty(2) == 1;
}

bool StandardInputIsTerminal()
{
    return ::isatty(0) == 1;
}

#else

bool StandardErrorIsTerminal()
{
    return _isatty(2) != 0;
}

// A console, not any character device: _isatty says so of NUL too.
bool StandardInputIsTerminal()
{
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

namespace {

// The console's input with echo off while it lives: its mode comes back and its handle is
// closed on every path out.
class TConsoleWithoutEcho
{
public:
    TConsoleWithoutEcho()
        : m_input(CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr))
    {
        if (m_input == INVALID_HANDLE_VALUE)
            throw EError(kNoTerminal);
        GetConsoleMode(m_input, &m_savedMode);
        SetConsoleMode(m_input, m_savedMode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    }
    ~TConsoleWithoutEcho()
    {
        SetConsoleMode(m_input, m_savedMode);
        CloseHandle(m_input);
    }
    TConsoleWithoutEcho(const TConsoleWithoutEcho&) = delete;
    TConsoleWithoutEcho& operator=(const TConsoleWithoutEcho&) = delete;

    HANDLE Input() const { return m_input; }

private:
    HANDLE m_input;
    DWORD m_savedMode = 0;
};

} // namespace

TSecretBytes PromptWithoutEcho(const std::string& prompt)
{
    std::vector<wchar_t, TWipingAllocator<wchar_t>> wide;
    {
        const TConsoleWithoutEcho console;
        std::fputs(prompt.c_str(), stderr);
        wchar_t buffer[256];
        TWipeOnExit wipeBuffer(buffer);
        DWORD got = 0;
        while (ReadConsoleW(console.Input(), buffer, 256, &got, nullptr) && got > 0) {
            wide.insert(wide.end(), buffer, buffer + got);
            if (std::find(wide.begin(), wide.end(), L'\n') != wide.end())
                break;
        }
    }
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
