// "undo": takes back what an earlier command changed, from the steps the
// window and quorvel-cli keep.

#include "CliCommand.h"

#include "undo/CUndoRestore.h"

#include <QDateTime>

namespace {

// A switch. RunUndo refuses it together with an ID, and with it the command only reads the store.
const CliOption kList = {QStringLiteral("list"), QChar(), QString(),
                         QStringLiteral("list the steps kept, newest first, and change nothing")};

// "<id>\t<time>\t<command>\t<files>\t<folder>"
QString StepLine(const undo::UndoStep& step)
{
    // The offset is in seconds: 19800 becomes "+05:30" (19800/3600 = 5, 19800%3600/60 = 30), and
    // -3600 becomes "-01:00". The date and time are printed in that same offset, and the sign and
    // the zero-padded hours and minutes are appended after them.
    const int offset = step.header.utcOffset;
    const QString time =
        QDateTime::fromMSecsSinceEpoch(step.header.createdMs, Qt::OffsetFromUTC, offset)
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
        QStringLiteral("%1%2:%3")
            .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
            .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
    // A step with a problem shows that problem instead of its command text.
    const QString command = step.problem.isEmpty() ? step.CommandText()
                                                   : QStringLiteral("cannot be undone: ") + step.problem;
    // arg(time, command) fills %2 and %3 in one call, so text in the time cannot be taken for a
    // later placeholder. The files field is the count of files in the step.
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
        .arg(step.id)
        .arg(time, command)
        .arg(step.files.size())
        .arg(step.header.folder);
}

// --no-undo is refused by its name. With --list, no ID is allowed, and every step of Steps() is
// printed. Otherwise at most one ID is accepted, and it must be a positive integer: "0", "-3" and
// "abc" are usage errors.
int RunUndo(CliContext& context)
{
    if (context.args.Has(QStringLiteral("no-undo")))
        throw UsageError(QStringLiteral("undo: --no-undo cannot be given: an undo is kept so that it can be undone"));
    if (context.args.Has(kList.name)) {
        if (!context.Targets().isEmpty())
            throw UsageError(QStringLiteral("undo: --list takes no step"));
        for (const undo::UndoStep& step : context.undoStore.Steps())
            cli::WriteOut(StepLine(step));
        return cli::kExitOk;
    }
    if (context.Targets().size() > 1)
        throw UsageError(QStringLiteral("undo: give one step at most"));
    // An id of 0 stands for no ID, which is what StepsToUndo receives when no target was given.
    qint64 id = 0;
    if (!context.Targets().isEmpty()) {
        bool ok = false;
        id = context.Targets().first().toLongLong(&ok);
        if (!ok || id <= 0)
            throw UsageError(QStringLiteral("undo: \"%1\" is no step number").arg(context.Targets().first()));
    }
    QString problem;
    const QList<undo::UndoStep> steps = context.undoStore.StepsToUndo(id, problem);
    // An empty result means nothing is undone. The problem text that StepsToUndo filled in is
    // printed, and the run fails.
    if (steps.isEmpty()) {
        cli::PrintError(QStringLiteral("undo: ") + problem);
        return cli::kExitFailed;
    }
    int status = cli::kExitOk;
    for (const undo::UndoStep& step : steps) {
        // Each step fills the model with its own files before its rows run. The run is recorded as
        // a new undo step, with undoes pointing back at the step it takes back.
        CUndoRestore restore(step);
        restore.FillModel(context.model);
        const UndoRecording undo{.store = &context.undoStore, .command = context.command.name, .undoes = step.id};
        const int ran = context.RunRows(
            restore.Label(), [&](int row, const QString&) { restore.RestoreRow(context.model, row); }, {}, undo,
            false);
        // Runs only after the step's rows are restored, so that folders emptied by moving files
        // back can be removed.
        restore.RemoveCreatedFolders();
        // The result is the highest status of any step, so one failed step fails the whole run
        // even if later steps succeed.
        status = std::max(status, ran);
    }
    return status;
}

// With takesTargets false, the optional ID reaches RunUndo through context.Targets() and is parsed
// there as a step number.
const CliRegistration undoCommand({
    .name = QStringLiteral("undo"),
    .group = 90,
    .synopsis = QStringLiteral("[--list] [ID]"),
    .summary = QStringLiteral("take back the newest command that changed files, or list the steps kept"),
    .description = QStringLiteral(
        "Every run of a command that changes files, in the window or here, is kept\n"
        "as an undo step in $XDG_STATE_HOME/quorvel/undo (the newest 50, at most\n"
        "512 MiB). Without ID, undo takes back the newest step not yet undone;\n"
        "with ID, that step and every newer one still in force, newest first.\n"
        "Each file gets back its bytes, permissions, modification time and path;\n"
        "folders the step created are removed when they are left empty. A file\n"
        "changed since the step, or whose old path is now taken, is left as it is\n"
        "and gets an error. An undo is a step too: undoing it does the command\n"
        "again. A damaged step is reported and nothing is changed.\n\n"
        "Prints \"<path>\\t<status>\" per file, with the path after the undo.\n"
        "--list prints one line per step, newest first:\n"
        "\"<id>\\t<time>\\t<command>\\t<files>\\t<folder of the first file>\".\n"),
    .options = {kList},
    .run = RunUndo,
    .takesTargets = false,
});

}  // namespace
