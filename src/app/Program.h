// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() runs it: the application object and the main window with its creation
// handler (which makes the about window when it is first asked for).
#pragma once

#include "Application.h"
#include "ScreenFit.h"
#include "Unit1.h"

class TProgram
{
public:
    // Prepares the environment, then creates the application and the main window.
    TProgram(int& argc, char** argv);

    // Shows the main window and runs the message loop until it is closed, or until shortly
    // after its first paint when SELVANOR_QUIT_AFTER_FIRST_PAINT is set (FirstPaintQuit.h).
    int Run();

    TForm1& MainWindow() { return m_form1; }

private:
    struct TEnvironment
    {
        TEnvironment() { TApplication::PrepareEnvironment(); }
    } m_environment;
    TApplication m_application;
    struct TScreens
    {
        // The main window is the larger of the two; both then fit.
        TScreens() { FitScreensTo(QSize(798, 734)); }
    } m_screens;
    TForm1 m_form1;
};
