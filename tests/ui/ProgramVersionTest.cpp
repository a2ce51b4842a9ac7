// The program answers --version and --help without opening a window, so
// they work without a display too.

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// Runs the program without any display; returns what it printed, after
// checking that it ended by itself with status 0.
QByteArray RunWithoutDisplay(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVEL_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    return program.readAllStandardOutput();
}

TEST(ProgramVersion, VersionIsPrintedWithoutAWindow)
{
    EXPECT_EQ(RunWithoutDisplay({QStringLiteral("--version")}), QByteArray("quorvel " QUORVEL_VERSION "\n"));
    EXPECT_EQ(RunWithoutDisplay({QStringLiteral("/some/folder"), QStringLiteral("-v")}),
              QByteArray("quorvel " QUORVEL_VERSION "\n"));
}

TEST(ProgramVersion, HelpIsPrintedWithoutAWindow)
{
    const QByteArray help = RunWithoutDisplay({QStringLiteral("--help")});
    EXPECT_TRUE(help.startsWith("usage: quorvel [FOLDER | FILE...]\n")) << help.toStdString();
    EXPECT_TRUE(help.contains("--version"));
    EXPECT_EQ(RunWithoutDisplay({QStringLiteral("-h")}), help);
}

}  // namespace
