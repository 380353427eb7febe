#include "ProgramFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace {

// Adds a font file; false when it is missing or unreadable.
bool AddFont(const char* file)
{
    const QString path = QStringLiteral(SELVANOR_FONT_DIR "/") + QLatin1String(file);
    return QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
}

} // namespace

void LoadProgramFonts()
{
    // fonts-wine keeps these outside fontconfig's path, so they are added by file. The results
    // decide the substitutions, rather than a look at every installed family, which would make
    // fontconfig read its whole database at start-up.
    const bool tahoma = AddFont("tahoma.ttf");
    const bool tahomaBold = AddFont("tahomabd.ttf");
    if (!tahoma && !tahomaBold)
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    if (!AddFont("ms_sans_serif.ttf"))
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"));
}
