/*
 * Connects each menu command of the main window to a per-file operation. Each handler gathers its
 * inputs from the window (list, editor values, formats, settings), builds the operation and passes
 * a per-row lambda to Run. Run reads the current list's selection, holds the busy pump for the
 * whole batch and keeps the result in m_last. The lambdas capture by reference, which works
 * because Run returns only after the batch ends.
 */
#include "app/CBatchCommands.h"

#include "app/CBusyPump.h"
#include "app/CFolderCommands.h"
#include "app/CFormatControls.h"
#include "app/CPellucorDlg.h"
#include "app/MainDialogs.h"
#include "lists/CListDlg.h"
#include "ops/CCleanFilenames.h"
#include "ops/CRenameFiles.h"
#include "ops/CWriteTags.h"
#include "ops/CaseTags.h"
#include "ops/CleanID3v1Tags.h"
#include "ops/CopyTags.h"
#include "ops/RemoveTags.h"
#include "ops/StripNonID3Tags.h"
#include "ops/TagLyrics.h"
#include "pages/CLyricsPage.h"
#include "pages/CTagPage.h"
#include "prefs/ExportData.h"

#include <QTableView>

TagList CBatchCommands::Working() const
{
    // The current tab's index alone decides which tag list the commands work on.
    return WorkingListForTab(m_window.CurrentTab());
}

BatchResult CBatchCommands::Run(const QString& label, const PerFileWork& perFile, const BatchOptions& options)
{
    const TagList list = Working();
    // The selection is read before the busy scope starts filtering input.
    const CRowSelection selection = m_window.List(list).Selection();
    // Input stays filtered until Run returns, when the scope ends.
    CBusyScope busy(m_window.Pump());
    m_last = m_window.Runner().RunBatch(list, selection, label, perFile, options);
    // The folder is adopted only when the batch actually ran.
    if (m_last.ran)
        m_window.Folders().AdoptListedFolder();
    return m_last;
}

void CBatchCommands::WriteTags()
{
    if (!m_window.Ready().IsReady())
        return;
    CFileListModel& model = m_window.model;
    // On tab 2, the lyrics page's text is written into the V2 tag of each selected row.
    if (m_window.CurrentTab() == 2) {
        const QString text = m_window.LyricsPage().Text();
        Run(TagLyricsLabel(), [&](int row, const QString& path) {
            TagLyricsRow(model, TagList::V2, row, path, text);
        });
    } else {
        CTagPage* page = m_window.CurrentPage();
        const std::optional<EditorValues> values = page->ReadValues();
        // When ReadValues returns nothing, the command ends without running and without moving
        // focus.
        if (!values)
            return;
        CWriteTags command(model, m_window.GetNotifier(), Working(), *values, m_window.Formats().Choice());
        Run(command.Label(), [&](int row, const QString& path) { command.WriteRow(row, path); });
        // Leaving the row must not write the editor once more.
        page->setFreshlyLoaded(true);
    }
    m_window.FocusCurrentList();
}

void CBatchCommands::RenameFiles()
{
    if (!m_window.Ready().IsReady())
        return;
    const CustomFormats& formats = m_window.Formats().Formats();
    if (!formats.useNameFormat && !formats.useDirFormat) {
        // No format in use: the current row's file name is edited in place.
        CListDlg& list = m_window.CurrentList();
        m_window.FocusCurrentList();
        if (list.currentRow() >= 0) {
            // Opens the editor on the current row's file-name cell; with no current row, only
            // focus moves.
            list.View()->edit(list.IndexOf(list.currentRow(), kFileNameColumn));
        }
        return;
    }
    CRenameFiles renamer(m_window.model, Working(), formats, m_window.GetNotifier());
    Run(renamer.Label(), [&](int row, const QString& path) { renamer.RenameByFormat(row, path); });
    m_window.FocusCurrentList();
}

void CBatchCommands::CreateDirectories()
{
    // Not offered on tab 2.
    if (!m_window.Ready().IsReady() || m_window.CurrentTab() == 2)
        return;
    const CustomFormats& formats = m_window.Formats().Formats();
    // The batch runs only when this check returns true, and focus returns to the list either way.
    if (CRenameFiles::CheckDirFormatBox(formats, m_window.GetNotifier())) {
        CRenameFiles mover(m_window.model, Working(), formats, m_window.GetNotifier());
        Run(CRenameFiles::CreateDirectoriesLabel(),
            [&](int row, const QString& path) { mover.CreateDirectories(row, path); });
    }
    m_window.FocusCurrentList();
}

void CBatchCommands::RemoveTags()
{
    const RemoveTagsTarget target = RemoveTagsTargetForTab(m_window.CurrentTab());
    const TagList list = Working();
    Run(RemoveTagsLabel(target),
        [&](int row, const QString&) { RemoveTagsOfFile(m_window.model, list, row, target); });
}

void CBatchCommands::RemoveNonID3Tags()
{
    const TagList list = Working();
    Run(StripNonID3TagsLabel(), [&](int row, const QString&) { StripNonID3TagsOfFile(m_window.model, list, row); });
}

void CBatchCommands::CopyTags(bool toID3v2)
{
    const TagList list = Working();
    const CopyDirection direction = toID3v2 ? CopyDirection::toID3v2 : CopyDirection::toID3v1;
    BatchOptions options;
    if (m_window.Settings().promptCopy)
        options.optionPrompt = [&] { return m_window.ShowPreferences(9); };
    // The switches are read per file, after the prompt may have changed them.
    Run(CopyTagsLabel(), [&](int row, const QString&) {
        // Settings are read again for each row, so mask changes made in the prompt reach every
        // file.
        CopyTagsOfFile(m_window.model, list, row, direction, m_window.Settings().copyFieldMask);
    }, options);
}

void CBatchCommands::SynchronizeTags()
{
    const TagList list = Working();
    Run(SynchronizeTagsLabel(), [&](int row, const QString&) { SynchronizeTagsOfFile(m_window.model, list, row); });
}

void CBatchCommands::CleanFilenames()
{
    CCleanFilenames cleaner(m_window.model, Working(), CaseSettingsOf(m_window.Settings()));
    Run(CCleanFilenames::Label(), [&](int row, const QString& path) { cleaner.CleanRow(row, path); });
    m_window.FocusCurrentList();
}

void CBatchCommands::CorrectCaseOfTags()
{
    const TagList list = Working();
    const CorrectCase correct(CaseSettingsOf(m_window.Settings()));
    Run(CorrectCaseOfTagsLabel(),
        [&](int row, const QString&) { CorrectCaseOfFile(m_window.model, list, row, correct); });
}

void CBatchCommands::CleanID3v1Tags()
{
    const TagList list = Working();
    Run(CleanID3v1TagsLabel(), [&](int row, const QString&) { CleanID3v1TagOfFile(m_window.model, list, row); });
}

void CBatchCommands::ExportData()
{
    // The export goes ahead only when the guard reports the window ready.
    CReadyGuard guard(m_window.Ready());
    if (!guard)
        return;
    const TagList list = Working();
    ::ExportData(list, m_window.model, SelectedRows(m_window.List(list).Selection()), m_window.Settings(),
                 {[&](int page) { return m_window.ShowPreferences(page); },
                  [&] { return m_window.Dialogs().ChooseExportFile(list, m_window.Settings().currentDir); },
                  [&] { m_window.repaint(); }},
                 m_window.GetNotifier());
}

std::optional<QList<int>> CBatchCommands::RowsForDialog(TagList list)
{
    if (!m_window.Ready().IsReady())
        return std::nullopt;
    QList<int> rows = SelectedRows(m_window.List(list).Selection());
    if (rows.isEmpty()) {
        m_window.GetNotifier().Inform(CBatchRunner::NoSelectionMessage());
        return std::nullopt;
    }
    return rows;
}

void CBatchCommands::ReplaceInFields()
{
    const TagList list = Working();
    const std::optional<QList<int>> rows = RowsForDialog(list);
    if (!rows)
        return;
    CFileListModel& model = m_window.model;
    const std::optional<ReplaceRequest> request = m_window.Dialogs().AskReplace(
        list, int(rows->size()), m_lastReplace,
        [&](const ReplaceRequest& r) { return CReplaceInFields(list, r).Preview(model, *rows); });
    if (!request)
        return;
    // Remembered as soon as the dialog is confirmed, even if the batch is later stopped.
    m_lastReplace = *request;
    const CReplaceInFields command(list, *request);
    Run(CReplaceInFields::Label(), [&](int row, const QString&) { command.ReplaceRow(model, row); });
    m_window.FocusCurrentList();
}

void CBatchCommands::NumberTracks()
{
    const TagList list = Working();
    const std::optional<QList<int>> rows = RowsForDialog(list);
    if (!rows)
        return;
    CFileListModel& model = m_window.model;
    const std::optional<NumberingOptions> options = m_window.Dialogs().AskNumbering(
        list, int(rows->size()), m_lastNumbering,
        [&](const NumberingOptions& o) { return CNumberTracks(model, list, *rows, o).Preview(model); });
    if (!options)
        return;
    m_lastNumbering = *options;
    const CNumberTracks command(model, list, *rows, *options);
    // The command is built from the dialog's rows, while Run takes the selection again when it
    // starts.
    Run(CNumberTracks::Label(), [&](int row, const QString&) { command.NumberRow(model, row); });
    m_window.FocusCurrentList();
}
