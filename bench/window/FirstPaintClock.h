// SPDX-License-Identifier: GPL-3.0-or-later
// For the start-up probes: once the watched window's first paint has been handled (the event
// loop is back, so the frame has gone to the window system), prints the system's monotonic
// clock in nanoseconds on standard output and ends the application. bench/startup reads the
// clock before starting the probe, so the difference is the start-up to the first paint alone,
// without the time a process takes to tear down.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>

class TFirstPaintClock : public QObject
{
public:
    explicit TFirstPaintClock(QObject* watched) : QObject(watched)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                // steady_clock is CLOCK_MONOTONIC, the clock Python's time.monotonic_ns reads.
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld\n",
                            static_cast<long long>(std::chrono::nanoseconds(now).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};
