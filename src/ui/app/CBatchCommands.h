#pragma once
// The commands that work on the selected files of the current list, each a
// few lines that gather the inputs (selection, editor values, formats,
// settings) and hand them to the core's per-file work in the batch frame.
// After each, both lists show what is now on disk.

#include "ops/CBatchRunner.h"
#include "ops/CNumberTracks.h"
#include "ops/CReplaceInFields.h"

#include <optional>

class CPellucorDlg;

class CBatchCommands {
public:
    explicit CBatchCommands(CPellucorDlg& window) : m_window(window) {}

    void WriteTags();
    void RenameFiles();
    void CreateDirectories();
    void RemoveTags();
    void RemoveNonID3Tags();
    void CopyTags(bool toID3v2);
    void SynchronizeTags();
    void CleanFilenames();
    void CorrectCaseOfTags();
    void CleanID3v1Tags();
    void ExportData();
    void ReplaceInFields();
    void NumberTracks();

    // The last run's result (tests, the status line).
    const BatchResult& LastResult() const { return m_last; }

    // The list of the current tab.
    TagList Working() const;
    // Runs `perFile` over the selection of the current list in the batch
    // frame, with the window painted between files and Escape stopping it.
    BatchResult Run(const QString& label, const PerFileWork& perFile, const BatchOptions& options = {});

private:
    // For a command that asks first: the selected rows of `list`, or nothing
    // while another command runs or, after the no-selection message, when
    // none is selected.
    std::optional<QList<int>> RowsForDialog(TagList list);

    CPellucorDlg& m_window;
    BatchResult m_last;
    // What the last Replace and Number Tracks of this session used.
    ReplaceRequest m_lastReplace;
    NumberingOptions m_lastNumbering;
};
