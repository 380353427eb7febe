// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalScope.h"

#include <QApplication>

TModalScope::TModalScope()
    : m_activeBefore(QApplication::activeWindow()), m_focusBefore(QApplication::focusWidget())
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

TModalScope::~TModalScope()
{
    if (m_activeBefore && m_activeBefore->isVisible()) {
        m_activeBefore->activateWindow();
        QApplication::setActiveWindow(m_activeBefore);
    }
    if (m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus(Qt::ActiveWindowFocusReason);
}
