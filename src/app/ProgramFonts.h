// The window's fonts, Tahoma and MS Sans Serif, from the Wine font package.
#pragma once

// Registers the fonts with Qt; when they are missing, maps their names to a sans font.
// Also fixes the font resolution at 96 dpi, the resolution the window's layout is drawn for.
void LoadProgramFonts();
