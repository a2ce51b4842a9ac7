#pragma once
// Runs the quorvel-cli program of this build and collects what it printed.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Failures show bytes as escaped text ("\r\n", "\t"), not as lists of numbers.
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toPercentEncoding(" \"/,.:-_!@").replace("%0D", "\\r").replace("%0A", "\\n").replace("%09", "\\t").toStdString() << '"';
}

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline CliRun RunCli(const QStringList& args)
{
    QProcess process;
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
