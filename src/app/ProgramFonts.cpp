#include "ProgramFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

void LoadProgramFonts()
{
    // fonts-wine keeps these outside fontconfig's path, so they are added by file.
    bool haveTahoma = false;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"}) {
        const QString path = QStringLiteral(SELVANOR_FONT_DIR "/") + QLatin1String(file);
        const bool added = QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
        if (added && QLatin1String(file).startsWith(QLatin1String("tahoma")))
            haveTahoma = true;
    }
    if (!haveTahoma)
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    if (!QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")))
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"));
}
