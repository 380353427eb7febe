// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SignalCleanup.h"

#ifdef _WIN32
#include <string>

#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <unistd.h>
#endif

namespace selvanor {

#ifndef _WIN32

namespace {

constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ};

// Read by the handler: only fixed-size storage and flags, nothing it would have to allocate.
char g_removePath[PATH_MAX];
volatile sig_atomic_t g_haveRemovePath = 0;
termios g_terminalSettings;
volatile sig_atomic_t g_terminalFd = -1;

sigset_t CaughtSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kCaughtSignals)
        sigaddset(&set, signal);
    return set;
}

extern "C" void CleanUpAndEnd(int signal)
{
    const int savedErrno = errno;
    if (g_haveRemovePath)
        ::unlink(g_removePath);
    if (g_terminalFd >= 0)
        ::tcsetattr(g_terminalFd, TCSAFLUSH, &g_terminalSettings);
    // Ended by the same signal, as if it had never been caught: the shell sees the usual status.
    struct sigaction usual
    {
    };
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    ::sigaction(signal, &usual, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::raise(signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    errno = savedErrno;
}

} // namespace

void InstallSignalCleanup()
{
    for (const int signal : kCaughtSignals) {
        struct sigaction current
        {
        };
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue; // a signal the caller chose to ignore (nohup) stays ignored
        struct sigaction cleanup
        {
        };
        cleanup.sa_handler = CleanUpAndEnd;
        cleanup.sa_mask = CaughtSignals();
        ::sigaction(signal, &cleanup, nullptr);
    }
}

TSignalsHeld::TSignalsHeld()
{
    const sigset_t caught = CaughtSignals();
    ::sigprocmask(SIG_BLOCK, &caught, &m_saved);
}

TSignalsHeld::~TSignalsHeld()
{
    ::sigprocmask(SIG_SETMASK, &m_saved, nullptr);
}

void RemoveOnSignal(const char* path)
{
    g_haveRemovePath = 0;
    if (path == nullptr || std::strlen(path) >= sizeof g_removePath)
        return;
    std::strcpy(g_removePath, path);
    g_haveRemovePath = 1;
}

void RestoreTerminalOnSignal(int fd, const termios* settings)
{
    const TSignalsHeld held;
    g_terminalFd = -1;
    if (fd < 0 || settings == nullptr)
        return;
    g_terminalSettings = *settings;
    g_terminalFd = fd;
}

#else

namespace {

// What a console event finds: the temporary file and its handle, behind a lock that the writer
// holds while it changes them.
SRWLOCK g_lock = SRWLOCK_INIT;
std::wstring* g_removePath = nullptr;
HANDLE g_removeHandle = nullptr;

// The exit status of a program ended by Ctrl+C, as Windows gives it.
constexpr UINT kControlCExit = 0xC000013A;

BOOL WINAPI CleanUpAndEnd(DWORD)
{
    // Waits for a commit under way, so that the file ends either in place or removed.
    ::AcquireSRWLockExclusive(&g_lock);
    if (g_removeHandle != nullptr) {
        FILE_DISPOSITION_INFO remove{};
        remove.DeleteFile = TRUE;
        ::SetFileInformationByHandle(g_removeHandle, FileDispositionInfo, &remove, sizeof remove);
    }
    if (g_removePath != nullptr)
        ::DeleteFileW(g_removePath->c_str());
    // Ended at once, the lock held: no other thread writes or renames again, and closing the
    // handles removes a file marked for deletion.
    ::TerminateProcess(::GetCurrentProcess(), kControlCExit);
    return TRUE;
}

} // namespace

void InstallSignalCleanup()
{
    ::SetConsoleCtrlHandler(CleanUpAndEnd, TRUE);
}

TSignalsHeld::TSignalsHeld()
{
    ::AcquireSRWLockExclusive(&g_lock);
}

TSignalsHeld::~TSignalsHeld()
{
    ::ReleaseSRWLockExclusive(&g_lock);
}

void RemoveOnConsoleEvent(const wchar_t* path, void* handle)
{
    delete g_removePath;
    g_removePath = path != nullptr ? new std::wstring(path) : nullptr;
    g_removeHandle = handle;
}

#endif

} // namespace selvanor
