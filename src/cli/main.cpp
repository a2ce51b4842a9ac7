// quorvel-cli: the Quorvel core from scripts. The subcommands register
// themselves (CliCommand.h); this file only hands over the arguments.

#include "CliCommand.h"

#include <QCoreApplication>
#include <QLoggingCategory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // stderr carries the program's own messages only: the image decoders'
    // complaints about a refused image are not among them.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return RunCli(args);
}
