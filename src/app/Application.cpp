// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "AppStyle.h"
#include "MessageBoxes.h"
#include "NoSettings.h"
#include "ProgramFonts.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

#include <new>

namespace {

// Qt's Spanish texts for its dialogs and menus. The reasons of file errors are left out: they
// are the system's own words, in the system's language, as the error messages quote them.
class TQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QIODevice") == 0)
            return QString();
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

} // namespace

void TApplication::PrepareEnvironment()
{
    // The window is laid out for 96 dpi; Qt scales it as a whole on high-resolution screens.
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
#endif
    // On Windows, a fixed QT_FONT_DPI would also fix Qt's scale factor at 1: the system's
    // scaling (125 %, 200 %) gives the factor there, and fonts are sized for 96 dpi within it.
    ChooseFontEngine();
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationVersion(QStringLiteral(SELVANOR_VERSION));
    KeepNoSettings();
    // Wayland has no WM_CLASS: the compositor finds the menu entry, and its icon, by this name.
    setDesktopFileName(QStringLiteral("selvanor"));
    // The sizes a window manager asks for; the large one would be decoded and scaled at start.
    QIcon icon;
    for (const char* size : {"16x16", "32x32", "48x48"})
        icon.addFile(
            QStringLiteral(":/assets/icons/hicolor/%1/apps/selvanor.png").arg(QLatin1String(size)));
    setWindowIcon(icon);
    setStyle(new TAppStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    installEventFilter(new TTooltipTiming(this));
    LoadProgramFonts();
    // The whole window speaks Spanish, so Qt's own dialogs and menus do too, whatever the
    // user's language.
    auto* qtTexts = new TQtTexts(this);
    if (qtTexts->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return true;
}

void TApplication::ShowException(const std::exception& error)
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        ShowErrorBox(QStringLiteral("Out of memory"));
    else
        ShowErrorBox(QString::fromUtf8(error.what()));
}

void TApplication::RunReportingErrors(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}
