// SPDX-License-Identifier: GPL-3.0-or-later
// Fontconfig's start on a second thread, while the main thread connects to the display and
// builds the window: its configuration parsed, its font caches mapped and read through once by
// a listing of every font, as Qt's font database makes at its first use. Qt's own calls then
// find the configuration loaded and the caches' pages in memory. On a quiet machine with two
// cores, the window paints about 5 ms sooner (bench/startup).
// Only advice: where no thread can be started, Qt does all of it as before. Nothing on Windows,
// which has no fontconfig.
#pragma once

#include <thread>

class TFontConfigWarmUp
{
public:
    TFontConfigWarmUp();
    // Waits for the thread, if it still runs.
    ~TFontConfigWarmUp();
    TFontConfigWarmUp(const TFontConfigWarmUp&) = delete;
    TFontConfigWarmUp& operator=(const TFontConfigWarmUp&) = delete;

    void Wait();

private:
    std::thread m_thread;
};
