// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard rules beyond Qt's own: access keys in either case, the bare letter on a
// button, Enter on a focused button, and Alt never typing a character.
#pragma once

#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

class TAccessKeys : public QObject
{
    Q_OBJECT
public:
    // Watches the key presses that reach the controls of window.
    static void Install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TAccessKeys(QWidget* window);
    // The shown, enabled button of the window whose underlined letter is the key's; null if none.
    QAbstractButton* ButtonForKey(const QKeyEvent& key) const;
    QWidget* m_window;
};
