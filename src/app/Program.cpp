// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"

#include "FirstPaintQuit.h"

TProgram::TProgram(int& argc, char** argv) : m_application(argc, argv) {}

int TProgram::Run()
{
    if (const auto delayMs = QuitAfterFirstPaintDelay())
        new TFirstPaintQuit(&m_form1, *delayMs);
    m_form1.show();
    return TApplication::exec();
}
