// SPDX-License-Identifier: GPL-3.0-or-later
// What the window frame of the system would otherwise do for our borderless windows.
#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

class QObject;
class QWidget;

// Moves the window with the pointer until the mouse button is released. The window manager
// does the move of a left-button drag where it can; elsewhere (another button, no window
// manager, offscreen) the window follows the pointer's travel from pressGlobalPosition.
void StartWindowDrag(QWidget* window, const QPoint& pressGlobalPosition,
                     Qt::MouseButton button = Qt::LeftButton);

// The same, from a press on one of the window's picture labels (TMouseLabel).
void StartWindowDragFrom(QWidget* window, const QObject* pressedLabel);

// Minimises every shown window of the program; the window manager brings them back together.
void MinimizeApplication();

// The place that centres a window of the given size in an area: each offset truncated towards
// zero, and a window larger than the area put at its top or left edge, so that its controls,
// which lie away from its bottom and right edges, stay inside the area.
QPoint CenteredPosition(const QRect& area, const QSize& windowSize);

// Moves a window that has not been shown yet to the centre of the work area (the screen less
// its taskbars and docks) of the screen it will appear on.
void CenterInWorkArea(QWidget* window);
