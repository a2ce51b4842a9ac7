#pragma once
// The media player runs of Enqueue, built without starting anything so they
// can be tested: the player command split into program and arguments, with
// the file's path added as one more argument of its own. Nothing goes
// through a shell, so a path can never become a second command.

#include <QList>
#include <QString>
#include <QStringList>

struct ProcessRun {
    QString program;
    QStringList arguments;
    bool operator==(const ProcessRun&) const = default;
};

// One run per non-empty path, in the order given. `command` is split like a
// command line ("audacious -e", or a quoted program path); an empty command
// gives no runs.
QList<ProcessRun> EnqueueRuns(const QString& command, const QStringList& paths);

// The player as menus name it: the program of `command` without its folder,
// its first letter in capitals ("audacious -e" gives "Audacious"); "Player"
// when the command is empty.
QString PlayerName(const QString& command);
