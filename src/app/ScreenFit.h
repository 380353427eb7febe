// SPDX-License-Identifier: GPL-3.0-or-later
// The scale at which the windows are drawn on each screen: the screen's own, unless the main
// window would then not fit in the screen's work area (the screen less its taskbars and docks).
#pragma once

#include <QSize>
#include <QtGlobal>

// The scale for a window whose layout at 1× is layoutSize on a screen drawn at screenScale
// whose work area measures workArea device pixels: screenScale where the window fits at it;
// otherwise the largest scale at which it fits, a whole number of 96ths (a whole number of dots
// per inch), but never less than 1, since the layout is drawn exactly at 1×.
qreal FittingScale(qreal screenScale, const QSize& workArea, const QSize& layoutSize);

// Gives every screen, and every screen connected later, the fitting scale for a window of
// layoutSize. Qt then lays out and draws the windows at that scale on that screen, text and
// pictures alike, as at any other scale. Called before any window is created.
void FitScreensTo(const QSize& layoutSize);
