// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFonts.h"

#include <QFont>
#include <QStringList>

void LoadProgramFonts()
{
    // Windows has Tahoma itself. Its "MS Sans Serif" is a raster font of a few fixed sizes;
    // where Qt cannot draw it at the about window's size it would fall back to a serif face.
    // Windows answers for that name with Microsoft Sans Serif, the same design in outlines, so
    // the program asks for that next, and for Tahoma where neither is present (as under Wine).
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")});
}
