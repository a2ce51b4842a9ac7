// quorvel-cli: the Quorvel core from scripts. The subcommands register
// themselves (CliCommand.h); this file only hands over the arguments.

#include "CliCommand.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return RunCli(args);
}
