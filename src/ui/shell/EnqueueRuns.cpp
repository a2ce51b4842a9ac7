/*
 * Splits the player command once per call and builds one run per non-empty path; PlayerName takes
 * the same command's program name for menus.
 */
#include "shell/EnqueueRuns.h"

#include <QFileInfo>
#include <QProcess>

QList<ProcessRun> EnqueueRuns(const QString& command, const QStringList& paths)
{
    const QStringList words = QProcess::splitCommand(command);
    QList<ProcessRun> runs;
    if (words.isEmpty())
        return runs;
    for (const QString& path : paths) {
        // "audacious -e" with "/m/a b.mp3" gives the program audacious and the arguments -e and
        // "/m/a b.mp3".
        if (!path.isEmpty())
            runs.append({words.first(), words.mid(1) << path});
    }
    return runs;
}

QString PlayerName(const QString& command)
{
    const QStringList words = QProcess::splitCommand(command);
    QString name = words.isEmpty() ? QString() : QFileInfo(words.first()).fileName();
    if (name.isEmpty())
        return QStringLiteral("Player");
    name[0] = name[0].toUpper();
    return name;
}
