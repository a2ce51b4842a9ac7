#pragma once
// The application: prepares Qt, runs the main window until it is closed.
// The arguments name a folder, or the files (and folders) to list at start
// instead of waiting for the user.

#include <QApplication>

class CPellucorApp : public QApplication {
    Q_OBJECT
public:
    CPellucorApp(int& argc, char** argv);
    // Runs the main window; returns the process exit code.
    int Run();

    // The folders and files named on the command line, in order.
    static QStringList StartPaths(const QStringList& arguments);
};
