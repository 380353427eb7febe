// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the place where every error that leaves a handler is caught.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

class TForm1;

class TApplication : public QApplication
{
    Q_OBJECT
public:
    // Settings that must be in place before the application object exists.
    static void PrepareEnvironment();

    TApplication(int& argc, char** argv);

    // Runs a handler: an error it raises ends the handler there, the error box shows its
    // message, and the program goes on. Handlers catch here, before an exception could leave
    // through Qt's own frames, which are built without exception support and would leak.
    static void RunReportingErrors(const std::function<void()>& handler);

    // The last resort for an error that left a handler anyway: the same error box.
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error in the error box, after cancelling any mouse capture.
    static void ShowException(const std::exception& error);
};
