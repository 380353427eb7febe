// SPDX-License-Identifier: GPL-3.0-or-later
// Selvanor's start-up up to its first painted window, then exit.
#include "FirstPaintQuit.h"
#include "Program.h"

int main(int argc, char** argv)
{
    TProgram program(argc, argv);
    new TFirstPaintQuit(&program.MainWindow());
    return program.Run();
}
