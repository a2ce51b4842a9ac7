#pragma once
// The application: prepares Qt, runs the main window until it is closed.
// An optional argument names a folder (or a file in a folder) to list at
// start instead of waiting for the user.

#include <QApplication>

class CPellucorApp : public QApplication {
    Q_OBJECT
public:
    CPellucorApp(int& argc, char** argv);
    // Runs the main window; returns the process exit code.
    int Run();

    // The folder or file named on the command line; empty when none.
    static QString StartPath(const QStringList& arguments);
};
