// SPDX-License-Identifier: GPL-3.0-or-later
// Selvanor's start-up up to its first painted window, then exit.
#include "FirstPaintClock.h"
#include "Program.h"

int main(int argc, char** argv)
{
    TProgram program(argc, argv);
    new TFirstPaintClock(&program.MainWindow());
    return program.Run();
}
