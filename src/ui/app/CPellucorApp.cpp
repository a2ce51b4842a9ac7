#include "app/CPellucorApp.h"

#include "app/CPellucorDlg.h"

CPellucorApp::CPellucorApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quorvel"));
    setApplicationDisplayName(QStringLiteral("Quorvel"));
    setApplicationVersion(QStringLiteral("2.1.0"));
    setDesktopFileName(QStringLiteral("quorvel"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("quorvel"), QIcon(QStringLiteral(":/quorvel.png"))));
}

QString CPellucorApp::StartPath(const QStringList& arguments)
{
    // The first operand after the program name; "--" ends the options.
    bool operandsOnly = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (!operandsOnly && arg == QLatin1String("--")) {
            operandsOnly = true;
            continue;
        }
        if (operandsOnly || !arg.startsWith(QLatin1Char('-')))
            return arg;
    }
    return {};
}

int CPellucorApp::Run()
{
    CPellucorDlg window;
    window.Start(StartPath(arguments()));
    return exec();
}
