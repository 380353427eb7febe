// SPDX-License-Identifier: GPL-3.0-or-later
// What a signal that ends selvanor-cli must undo first: a named temporary file beside the output
// is removed, and a terminal whose echo was turned off for the password gets it back. Then the
// signal ends the process as it would have without us, with its usual status.
#pragma once

#ifndef _WIN32
#include <csignal>

#include <termios.h>
#endif

namespace selvanor::cli {

// Catches SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE and SIGXFSZ (those not ignored). Call once at
// start; a no-op on Windows.
void InstallSignalCleanup();

#ifndef _WIN32
// While a cleanup is registered the caught signals are held back around the registration, so a
// signal sees either no file or one that exists under the registered name.
class TSignalsHeld
{
public:
    TSignalsHeld();
    ~TSignalsHeld();
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
    sigset_t m_saved;
};

// The file a signal removes; null for none. The name is copied; call with signals held.
void RemoveOnSignal(const char* path);

// The terminal settings a signal puts back on fd; a negative fd for none.
void RestoreTerminalOnSignal(int fd, const termios* settings);
#endif

} // namespace selvanor::cli
