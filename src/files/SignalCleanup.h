// SPDX-License-Identifier: GPL-3.0-or-later
// What a signal that ends the program must undo first: a named temporary file beside the output
// is removed, and a terminal whose echo was turned off for the password gets it back. Then the
// signal ends the process as it would have without us, with its usual status. On Windows the
// console's events (Ctrl+C, Ctrl+Break, a closed window) do the same, and the process ends with
// the status of Ctrl+C.
#pragma once

#ifndef _WIN32
#include <csignal>

#include <termios.h>
#endif

namespace selvanor {

// Catches SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE and SIGXFSZ (those not ignored), or the
// console's events on Windows. Call once at start.
void InstallSignalCleanup();

// While a cleanup is registered the caught signals are held back around the registration, so a
// signal sees either no file or one that exists under the registered name.
class TSignalsHeld
{
public:
    TSignalsHeld();
    ~TSignalsHeld();
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

#ifndef _WIN32
private:
    sigset_t m_saved;
#endif
};

#ifdef _WIN32
// The temporary file a console event removes: its name, and its handle, marked for deletion
// again; null for none. The name is copied; call with the events held.
void RemoveOnConsoleEvent(const wchar_t* path, void* handle);
#else
// The file a signal removes; null for none. The name is copied; call with signals held.
void RemoveOnSignal(const char* path);

// The terminal settings a signal puts back on fd; a negative fd for none.
void RestoreTerminalOnSignal(int fd, const termios* settings);
#endif

} // namespace selvanor
