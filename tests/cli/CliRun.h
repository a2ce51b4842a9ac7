#pragma once
// Runs the quorvel-cli program of this build and collects what it printed.

#include "fixtures/QtPrinters.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The state folder the program of this test process keeps its undo steps
// in: never the user's own.
inline QString CliStateHome()
{
    static const QTemporaryDir folder;
    return folder.path();
}

// Runs in `workingFolder` when one is given.
inline CliRun RunCli(const QStringList& args, const QString& workingFolder = {})
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), CliStateHome());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUORVEL_CLI), args);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "quorvel-cli did not finish";
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// One file's result line as a changing command prints it.
inline QByteArray ResultLine(const QString& path, const QByteArray& status = "OK")
{
    return path.toUtf8() + '\t' + status + '\n';
}
