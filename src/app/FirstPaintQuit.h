// SPDX-License-Identifier: GPL-3.0-or-later
// Ends the application once a widget has been painted for the first time, at once or after a
// delay. The start-up benchmark ends its probes this way, and the program itself when
// SELVANOR_QUIT_AFTER_FIRST_PAINT asks for it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <optional>

class TFirstPaintQuit : public QObject
{
public:
    explicit TFirstPaintQuit(QObject* watched, int delayMs = 0)
        : QObject(watched), m_delayMs(delayMs)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the paint has reached the screen, not before.
            QTimer::singleShot(m_delayMs, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

private:
    int m_delayMs;
    bool m_seen = false;
};

// SELVANOR_QUIT_AFTER_FIRST_PAINT: unset or empty, the program runs until it is closed; set, it
// ends that many milliseconds after its window's first paint (at once for a value that is not a
// number of milliseconds). A smoke test starts the real program, sees its window on the screen
// and lets it end by itself.
inline std::optional<int> QuitAfterFirstPaintDelay()
{
    if (qEnvironmentVariableIsEmpty("SELVANOR_QUIT_AFTER_FIRST_PAINT"))
        return std::nullopt;
    bool number = false;
    const int delayMs = qEnvironmentVariableIntValue("SELVANOR_QUIT_AFTER_FIRST_PAINT", &number);
    return number && delayMs > 0 ? delayMs : 0;
}
