// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtEndian>

namespace {

QString FontPath(const char* file)
{
    return QStringLiteral(SELVANOR_FONT_DIR "/") + QLatin1String(file);
}

// Wine's Tahoma the way Windows draws Tahoma. The file carries bitmap strikes for the small
// sizes, whose metrics make 10 pt lines 13 pixels high, and flags its typographic ascent and
// descent for use; Windows draws the outlines and spaces lines by the Windows ascent and
// descent, 16 pixels for 10 pt. The strikes' tables are renamed out of sight and the flag is
// cleared. Anything that does not read as a font file is left as it is.
QByteArray AsWindowsDrawsIt(QByteArray font)
{
    auto* bytes = reinterpret_cast<uchar*>(font.data());
    const auto size = static_cast<std::size_t>(font.size());
    if (size < 12)
        return font;
    const std::size_t tables = qFromBigEndian<quint16>(bytes + 4);
    for (std::size_t i = 0; i < tables && 12 + 16 * (i + 1) <= size; ++i) {
        uchar* record = bytes + 12 + 16 * i;
        const QByteArrayView tag(record, 4);
        if (tag == "EBDT" || tag == "EBLC" || tag == "EBSC" || tag == "BDF ") {
            record[0] = 'x';
        } else if (tag == "OS/2") {
            const std::size_t offset = qFromBigEndian<quint32>(record + 8);
            constexpr std::size_t kFsSelection = 62;
            constexpr quint16 kUseTypoMetrics = 0x80;
            if (offset + kFsSelection + 2 <= size) {
                uchar* fsSelection = bytes + offset + kFsSelection;
                qToBigEndian<quint16>(qFromBigEndian<quint16>(fsSelection) & ~kUseTypoMetrics,
                                      fsSelection);
            }
        }
    }
    return font;
}

bool AddFontData(const QByteArray& font)
{
    return !font.isEmpty() && QFontDatabase::addApplicationFontFromData(font) >= 0;
}

QByteArray ReadFont(const char* file)
{
    QFile font(FontPath(file));
    return font.open(QIODevice::ReadOnly) ? font.readAll() : QByteArray();
}

} // namespace

// fontconfig's FreeType engine, Qt's choice here, already lays text out with the glyphs' own
// advances at every scale.
void ChooseFontEngine() {}

bool SansSerifFromBitmaps(qreal devicePixelRatio)
{
    return devicePixelRatio <= 1.0;
}

void LoadProgramFonts()
{
    // fonts-wine keeps these outside fontconfig's path, so they are added by file. The results
    // decide the substitutions, rather than a look at every installed family, which would make
    // fontconfig read its whole database at start-up.
    // Only the regular face: Wine's tahomabd.ttf holds the regular outlines with bold advances,
    // which read as regular text with gaps after narrow glyphs ("12/ 15/ 26"). Bold is drawn
    // from the regular outlines made bolder.
    if (!AddFontData(AsWindowsDrawsIt(ReadFont("tahoma.ttf"))))
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    // MS Sans Serif has bitmaps only, drawn at their own size whatever the screen's scale:
    // above 1x its text is drawn with Tahoma's outlines.
    if (!SansSerifFromBitmaps(qGuiApp ? qGuiApp->devicePixelRatio() : 1.0) ||
        !AddFontData(ReadFont("ms_sans_serif.ttf")))
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"));
}
