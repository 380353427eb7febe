// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFonts.h"

void LoadProgramFonts()
{
    // Windows has Tahoma and MS Sans Serif itself, and its font mapper answers for both by
    // name: the program adds no font files of its own there.
}
