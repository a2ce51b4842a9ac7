#pragma once
// A real media player stand-in: a shell script that records its arguments,
// one per line, into a file of its own per run. The script is the program a
// player command names; the program under test starts it without a shell.

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

class RecordingPlayer {
public:
    // The script lies in a folder whose name has blanks.
    RecordingPlayer();

    // The "EnqueueCommand" setting that runs the player with "-e".
    QString Command() const;
    // The arguments of every finished run, in no particular order.
    QList<QStringList> Runs() const;
    // Waits until `count` runs have finished; false after 20 s.
    bool WaitForRuns(int count) const;

private:
    QTemporaryDir m_dir;
};
