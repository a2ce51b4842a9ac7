/*
 * Turns the current list's state into arguments for CShellCommands, which is built from the
 * window's settings and notifier. Paths come from the shared model by the list's selected or
 * current rows, and look-up text comes from a cell of the first selected row's record. DeleteFiles
 * holds the ready flag while it runs. After trashing, it either reloads the folder or takes the
 * trashed rows out of both lists under one reset.
 */
#include "app/CShellRouter.h"

#include "app/CFolderCommands.h"
#include "app/CPellucorDlg.h"
#include "app/CWaitCursor.h"
#include "lists/CListDlg.h"
#include "ops/CBatchRunner.h"
#include "shell/RemoveTrashedRows.h"

namespace {
// The columns of the look-up texts, the same in both lists.
int LookupColumn(LookupKind kind)
{
    // A kind outside the three falls through to column 1, the same column as Title.
    switch (kind) {
    case LookupKind::Artist:
        return 2;
    case LookupKind::Album:
        return 3;
    case LookupKind::Title:
        return 1;
    }
    return 1;
}
}  // namespace

CShellRouter::CShellRouter(CPellucorDlg& window) : m_window(window), m_shell(window.Settings(), window.GetNotifier())
{
}

QStringList CShellRouter::SelectedPaths() const
{
    const CListDlg& list = m_window.CurrentList();
    QStringList paths;
    const CRowSelection selection = list.Selection();
    for (int row : selection.Rows())
        paths.append(m_window.model.RowPath(list.List(), row).filePath);
    return paths;
}

void CShellRouter::Play()
{
    const CListDlg& list = m_window.CurrentList();
    const int row = list.currentRow();
    // A current row of -1, or one past the model's rows, falls back to the list's own current
    // path.
    m_shell.Play(row >= 0 && row < m_window.model.RowCount(list.List())
                     ? m_window.model.RowPath(list.List(), row).filePath
                     : list.currentPath());
}

void CShellRouter::Enqueue()
{
    m_shell.Enqueue(SelectedPaths());
}

void CShellRouter::OpenFileLocation()
{
    m_shell.OpenFileLocation(SelectedPaths());
}

void CShellRouter::Lookup(LookupKind kind)
{
    const CListDlg& list = m_window.CurrentList();
    // Scanning from -1 gives the first selected row, or a negative value when nothing is selected,
    // in which case the text stays empty.
    const int first = list.Selection().NextSelected(-1);
    std::optional<QString> text;
    if (first >= 0) {
        const int column = LookupColumn(kind);
        text = list.List() == TagList::V1 ? CellText(*m_window.model.v1Rows[size_t(first)], column)
                                           : CellText(*m_window.model.v2Rows[size_t(first)], column);
    }
    m_shell.Lookup(kind, text);
}

void CShellRouter::ViewHomePage()
{
    m_shell.ViewHomePage();
}

void CShellRouter::Help()
{
    m_shell.Help();
}

void CShellRouter::DeleteFiles()
{
    CReadyGuard guard(m_window.Ready());
    // Nothing happens while another command holds the ready flag.
    if (!guard)
        return;
    const TrashOutcome outcome = m_shell.DeleteFiles(SelectedPaths());
    if (outcome.NeedsReload()) {
        // Declined or partly failed: the lists show the folder as it is now.
        guard.Release();
        m_window.Folders().Refresh();
        return;
    }
    if (outcome.trashed.isEmpty())
        return;
    CWaitCursor wait;
    CListDlg& v1 = m_window.List(TagList::V1);
    CListDlg& v2 = m_window.List(TagList::V2);
    // Selection tracking stays off until the rows are removed and the counts are shown.
    v1.setTrackSelection(false);
    v2.setTrackSelection(false);
    v1.BeginReset();
    v2.BeginReset();
    RemoveTrashedRows(m_window.model, outcome.trashed);
    v1.EndReset();
    v2.EndReset();
    m_window.StatusLine().ShowStatus(
        QStringLiteral("Status: %1 Files").arg(m_window.model.RowCount(TagList::V1)));
    m_window.ShowFilterCount();
    v1.setTrackSelection(true);
    v2.setTrackSelection(true);
    m_window.CurrentList().LoadEditorFromRow(-1);
}
