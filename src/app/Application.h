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

    // Dispatches an event; an exception that a handler lets out ends that handler only: the
    // error box shows its message and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error in the error box, after cancelling any mouse capture.
    static void ShowException(const std::exception& error);

    // Runs a step outside event dispatch (the main window's creation) with the same handling.
    static void RunReportingErrors(const std::function<void()>& step);
};
