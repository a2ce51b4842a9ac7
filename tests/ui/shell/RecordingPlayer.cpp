/*
 * Sets up a temporary folder holding an executable shell script that writes each argument it gets
 * on its own line into a fresh file under "runs", then renames that file with a ".done" suffix.
 * Command gives the quoted script path plus "-e". Runs reads back every finished file, and
 * WaitForRuns polls Runs until enough runs exist.
 */
#include "RecordingPlayer.h"

#include "fixtures/FixtureFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

RecordingPlayer::RecordingPlayer()
{
    // The blank in "my tools" forces Command to quote the path.
    QDir(m_dir.path()).mkpath(QStringLiteral("my tools"));
    QDir(m_dir.path()).mkpath(QStringLiteral("runs"));
    // Each run writes to its own mktemp file and renames it only at the end, so Runs, which lists
    // "*.done" only, never reads a half-written run.
    fixture::WriteFile(m_dir.filePath(QStringLiteral("my tools/player")),
                       QStringLiteral("#!/bin/sh\n"
                                      "out=$(mktemp '%1/run.XXXXXX')\n"
                                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out\"\n"
                                      "mv \"$out\" \"$out.done\"\n")
                           .arg(m_dir.filePath(QStringLiteral("runs")))
                           .toUtf8());
    // Without ExeOwner the script could not be started as a program.
    QFile::setPermissions(m_dir.filePath(QStringLiteral("my tools/player")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString RecordingPlayer::Command() const
{
    return QStringLiteral("\"%1\" -e").arg(m_dir.filePath(QStringLiteral("my tools/player")));
}

QList<QStringList> RecordingPlayer::Runs() const
{
    QList<QStringList> runs;
    const QDir dir(m_dir.filePath(QStringLiteral("runs")));
    for (const QString& name : dir.entryList({QStringLiteral("*.done")}, QDir::Files)) {
        // Every argument ends in "\n", so the split leaves one empty string at the end:
        // "-e\n/x.mp3\n" gives ["-e", "/x.mp3", ""], and a run with no arguments gives [""], which
        // becomes an empty list.
        QStringList args = QString::fromUtf8(fixture::ReadFile(dir.filePath(name))).split(QLatin1Char('\n'));
        args.removeLast(); // after the last line break
        runs.append(args);
    }
    return runs;
}

bool RecordingPlayer::WaitForRuns(int count) const
{
    // qWaitFor keeps handling events while it polls, and gives up after 20000 ms.
    return QTest::qWaitFor([&] { return Runs().size() >= count; }, 20000);
}
