/*
 * Runs undo steps from the store as batch runs and keeps the Undo menu action's text in step with
 * the store, where step id 0 stands for the newest step in force. Each RunUndo works on a model of
 * its own. It then copies paths, statuses and texts back into the window's rows, found by their
 * old paths, and ends in RefreshAfterCommand.
 */
#include "app/CUndoCommands.h"

#include "app/CBusyPump.h"
#include "app/CPellucorDlg.h"
#include "app/CUndoHistoryDlg.h"
#include "app/CommandTable.h"
#include "model/RowRefresh.h"
#include "undo/CUndoRestore.h"

#include <QAction>

UndoRecording CUndoCommands::Recording()
{
    // With undo information off, the default recording is returned, so the window's runs record
    // into no store.
    if (!m_window.Settings().keepUndo)
        return {};
    return {.store = &m_store, .askOverLimit = true};
}

QAction* CUndoCommands::UndoAction() const
{
    return CommandAction(m_window, CommandId::Undo);
}

void CUndoCommands::RefreshAction()
{
    QAction* action = UndoAction();
    if (!action)
        return;
    QString problem;
    const QList<undo::UndoStep> steps = m_store.StepsToUndo(0, problem);
    if (steps.isEmpty()) {
        action->setText(QStringLiteral("&Undo\tCtrl+Z"));
        action->setEnabled(false);
        return;
    }
    const undo::UndoStep& step = steps.first();
    // For example, a step labelled Rename over 12 files reads "Undo Rename (12 Files)".
    action->setText(QStringLiteral("&Undo %1 (%2 Files)\tCtrl+Z").arg(step.header.label).arg(step.files.size()));
    action->setEnabled(true);
}

void CUndoCommands::UndoNewest()
{
    UndoSteps(0);
}

void CUndoCommands::ShowHistory()
{
    CUndoHistoryDlg dialog(m_store.Steps(), &m_window);
    if (dialog.exec() == QDialog::Accepted && dialog.ChosenStep() > 0)
        UndoSteps(dialog.ChosenStep());
}

void CUndoCommands::UndoSteps(qint64 id)
{
    QString problem;
    const QList<undo::UndoStep> steps = m_store.StepsToUndo(id, problem);
    // An empty list means the step cannot be undone, and the loop below then runs nothing.
    if (steps.isEmpty()) {
        m_window.GetNotifier().Inform(QStringLiteral("The step cannot be undone: ") + problem);
        RefreshAction();
    }
    // Each undo run ends in RefreshAfterCommand, which refreshes the action.
    for (const undo::UndoStep& step : steps)
        RunUndo(step);
}

void CUndoCommands::RunUndo(const undo::UndoStep& step)
{
    CUndoRestore restore(step);
    QStringList pathsBefore;
    // The paths are taken before the run because the undo may rename files, and the listed rows
    // are found afterwards by these old paths.
    for (int index = 0; index < restore.FileCount(); ++index)
        pathsBefore << restore.CurrentPath(index);

    CFileListModel files;
    CBatchRunner runner(files, m_window.Ready(), m_window.StatusLine(), m_window.GetNotifier());
    // The undo records a step of its own, tied to the step it undoes, so it can be undone in turn.
    runner.undo = {.store = &m_store, .undoes = step.id, .askOverLimit = true};
    runner.hooks.betweenFiles = [this] { return m_window.Pump().Pump(); };
    const BatchResult result = restore.Run(files, runner);

    // The listed files: their paths, statuses and records as they are now.
    CFileListModel& model = m_window.Model();
    for (const int row : result.rows) {
        const int listed = model.FindRowByPath(TagList::V1, pathsBefore[row]);
        // Files that are not in the window's V1 list are skipped.
        if (listed < 0)
            continue;
        const QString pathNow = files.RowPath(TagList::V1, row).filePath;
        if (pathNow != pathsBefore[row])
            model.UpdateRowPath(TagList::V1, listed, pathNow);
        model.SetRowStatus(TagList::V1, listed, files.RowStatus(TagList::V1, row));
        try {
            RefreshFileRows(model, TagList::V1, listed);
        } catch (...) {
            // The row keeps its texts; its status says what happened.
        }
    }
    m_window.RefreshAfterCommand();
}
