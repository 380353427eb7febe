// SPDX-License-Identifier: GPL-3.0-or-later
// Runs code that may open modal windows (message boxes, file dialogs, the about window) and
// deals with each one as it opens, so that window tests never hang on a nested event loop.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace selvanor::test {

struct TBoxSeen
{
    QString objectName;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool applicationModal = false;
};

// Runs action; every message box that opens meanwhile is recorded and closed with Enter, or with
// its button named answer where it has one. Any other modal window is passed to onOtherModal,
// which must close it.
std::vector<TBoxSeen> RunAnsweringBoxes(const std::function<void()>& action,
                                        const std::function<void(QWidget*)>& onOtherModal = {},
                                        const QString& answer = QString());

} // namespace selvanor::test
