// SPDX-License-Identifier: GPL-3.0-or-later
// The window's fonts, Tahoma and MS Sans Serif: from the Wine font package on Linux
// (ProgramFonts.cpp), the system's own on Windows (ProgramFontsWindows.cpp).
#pragma once

#include <QtGlobal>

// Chooses the engine that draws the program's text, before the application object exists.
void ChooseFontEngine();

// Registers the fonts with Qt; when they are missing, maps their names to a sans font. Needs
// the application object, whose screens decide whether MS Sans Serif's bitmaps are used. On
// Windows it also sets how the application's font is hinted, for the engine chosen above.
void LoadProgramFonts();

// Whether MS Sans Serif is drawn from its bitmaps at this device pixel ratio; above 1x the
// bitmaps would stand tiny in scaled spacing.
bool SansSerifFromBitmaps(qreal devicePixelRatio);
