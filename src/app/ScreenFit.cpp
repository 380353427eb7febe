// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformscreen.h>
// Qt has no public way to give one screen a scale of the program's choosing; this is the one
// that QT_SCREEN_SCALE_FACTORS uses.
#include <private/qhighdpiscaling_p.h>

#include <algorithm>
#include <cmath>

qreal FittingScale(qreal screenScale, const QSize& workArea, const QSize& layoutSize)
{
    if (layoutSize.isEmpty() || workArea.isEmpty())
        return screenScale;
    const qreal fit = std::min(qreal(workArea.width()) / layoutSize.width(),
                               qreal(workArea.height()) / layoutSize.height());
    if (fit >= screenScale)
        return screenScale;
    return std::max(std::floor(fit * 96) / 96, std::min<qreal>(1, screenScale));
}

namespace {

void FitScreen(QScreen* screen, const QSize& layoutSize)
{
    if (screen == nullptr || screen->handle() == nullptr)
        return;
    const qreal scale = QHighDpiScaling::factor(screen);
    // The work area in device pixels, as the system gives it.
    const QSize workArea = screen->handle()->availableGeometry().size();
    const qreal fitting = FittingScale(scale, workArea, layoutSize);
    if (qFuzzyCompare(fitting, scale))
        return;
    // A screen's own factor is multiplied by the one that QT_SCALE_FACTOR sets for all screens.
    bool ok = false;
    qreal global = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || global <= 0)
        global = 1;
    QHighDpiScaling::setScreenFactor(screen, fitting / global);
}

} // namespace

void FitScreensTo(const QSize& layoutSize)
{
    for (QScreen* screen : QGuiApplication::screens())
        FitScreen(screen, layoutSize);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp,
                     [layoutSize](QScreen* screen) { FitScreen(screen, layoutSize); });
}
