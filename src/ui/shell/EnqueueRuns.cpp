#include "shell/EnqueueRuns.h"

#include <QProcess>

QList<ProcessRun> EnqueueRuns(const QString& command, const QStringList& paths)
{
    const QStringList words = QProcess::splitCommand(command);
    QList<ProcessRun> runs;
    if (words.isEmpty())
        return runs;
    for (const QString& path : paths) {
        if (!path.isEmpty())
            runs.append({words.first(), words.mid(1) << path});
    }
    return runs;
}
