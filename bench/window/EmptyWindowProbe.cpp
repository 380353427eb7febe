// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: an empty frameless window of the main window's size, up to its first
// paint, then exit.
#include "FirstPaintClock.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(798, 734);
    new TFirstPaintClock(&window);
    window.show();
    return QApplication::exec();
}
