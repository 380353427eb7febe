// SPDX-License-Identifier: GPL-3.0-or-later
// Around a modal window: remembers which window was active and which control had the focus,
// and gives them back at once when the modal window closes, rather than whenever the window
// manager gets round to it.
#pragma once

#include <QPointer>
#include <QWidget>

class TModalScope
{
public:
    TModalScope();
    ~TModalScope();
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;

private:
    QPointer<QWidget> m_activeBefore;
    QPointer<QWidget> m_focusBefore;
};
