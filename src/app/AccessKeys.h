// Access keys: Alt with the underlined letter presses a button from anywhere in the window (Qt
// does that); the bare letter presses it too, but only while the focus is on a button or a
// radio item, never in a field that takes typed characters.
#pragma once

#include <QObject>

class QWidget;

class TAccessKeys : public QObject
{
    Q_OBJECT
public:
    // Watches the buttons and radio items of window.
    static void Install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TAccessKeys(QWidget* window);
    QWidget* m_window;
};
