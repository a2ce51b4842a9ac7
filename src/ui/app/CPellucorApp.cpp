/*
 * Sets the application's names, version, desktop file name and icon, then Run builds the main
 * window, starts it with the command-line paths and runs the event loop until it returns.
 */
#include "app/CPellucorApp.h"

#include "app/CPellucorDlg.h"

CPellucorApp::CPellucorApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quorvel"));
    setApplicationDisplayName(QStringLiteral("Quorvel"));
    setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    setDesktopFileName(QStringLiteral("quorvel"));
    // Uses the "quorvel" theme icon when one exists, otherwise the built-in resource image.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("quorvel"), QIcon(QStringLiteral(":/quorvel.png"))));
}

QStringList CPellucorApp::StartPaths(const QStringList& arguments)
{
    // The operands after the program name; "--" ends the options.
    QStringList paths;
    bool operandsOnly = false;
    // Index 0 is skipped. For example, ["q", "-x", "a", "--", "-b"] gives ["a", "-b"].
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (!operandsOnly && arg == QLatin1String("--")) {
            operandsOnly = true;
            continue;
        }
        if (operandsOnly || !arg.startsWith(QLatin1Char('-')))
            paths.append(arg);
    }
    return paths;
}

int CPellucorApp::Run()
{
    CPellucorDlg window;
    window.Start(StartPaths(arguments()));
    return exec();
}
