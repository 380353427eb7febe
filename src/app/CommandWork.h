// SPDX-License-Identifier: GPL-3.0-or-later
// A command at work. The window works on its own thread, so a click or key given while a
// command works waits in the queue and would act once the command is done: a second click on
// Encriptar would seal the sealed text again, DesEncriptar would open it back, and keys would
// land in the command's result. So the busy cursor shows at once, and the clicks and keys the
// user gave during the work are dropped when it ends, as disabled controls drop them; only keys
// typed into the password or a date field, which no command changes, reach it. A press given
// after the command has finished acts as usual.
#pragma once

#include "BusyCursor.h"

class TCommandWork
{
public:
    TCommandWork();
    ~TCommandWork();
    TCommandWork(const TCommandWork&) = delete;
    TCommandWork& operator=(const TCommandWork&) = delete;

    // Drops the user input queued so far: what came while the program could not answer.
    static void DropQueuedInput();

private:
    TBusyCursor m_busyCursor;
};
