// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace {

constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";
bool g_choseEngine = false;

} // namespace

// Qt's GDI engine lays text out with advances hinted to whole pixels at the font's size at
// 100 %, while GDI draws each glyph hinted afresh at the scaled size: at 125, 150 or 175 % the
// two disagree by up to a pixel and a half per glyph ("N inguna", "m ensaje"). Qt's own answer,
// DirectWrite with unhinted advances whenever the screens are scaled, needs Direct2D, which our
// Qt is built without. FreeType, with hinting kept to the vertical (as DirectWrite's natural
// mode does), gives advances that scale with the glyphs on Windows as it does on Linux.
void ChooseFontEngine()
{
    if (!qEnvironmentVariableIsSet(kPlatformVariable)) {
        qputenv(kPlatformVariable, "windows:fontengine=freetype");
        g_choseEngine = true;
    }
}

void LoadProgramFonts()
{
    // Only this program's platform plugin reads it; programs started from this one do not
    // inherit it.
    if (g_choseEngine)
        qunsetenv(kPlatformVariable);
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
    // Windows has Tahoma itself. Its "MS Sans Serif" is a raster font of a few fixed sizes;
    // where Qt cannot draw it at the about window's size it would fall back to a serif face.
    // Windows answers for that name with Microsoft Sans Serif, the same design in outlines, so
    // the program asks for that next, and for Tahoma where neither is present (as under Wine).
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")});
}
