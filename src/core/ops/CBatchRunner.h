#pragma once
// RunBatch: the frame every command on the selected files runs in.
// It claims the `ready` guard, walks the selected rows of the working list in
// row order, gives each file a fresh status, runs the command's per-file work
// (keeping the modification time when "bTime" is on), records a failure in
// that file's status and goes on, and drives the status line. The window, the
// CLI and the tests run the same frame; the command supplies only `perFile`.

#include "model/CFileListModel.h"
#include "model/CStatusLine.h"
#include "model/Columns.h"
#include "model/Notifier.h"
#include "ops/CReadyFlag.h"
#include "ops/CRowSelection.h"
#include "undo/CUndoRecorder.h"

#include <QString>

#include <functional>

// The per-file work: row of the working list and its "FilePath" text (a
// command reaches the file's other record by file index: both lists share
// each file's records). Throws FileError, OsError or any other exception on
// failure. It refreshes the rows it changes itself (re-read, UpdateRowPath);
// it must not add or remove rows.
using PerFileWork = std::function<void(int row, const QString& path)>;

struct BatchOptions {
    // The option prompt (for example the Copy Tags preferences page when
    // "bpromptcopy" is on); empty for none. Returning false cancels the
    // command before anything is touched.
    std::function<bool()> optionPrompt;
};

// What the window adds around a run; every hook may be empty.
struct BatchHooks {
    // After the option prompt: show the wait cursor, save `currentDir`.
    std::function<void()> begin;
    // After the walk over at least one row: repaint the working list and
    // reload the current tab's editor page from its current row.
    std::function<void()> walked;
    // On every way out after `begin`: restore `currentDir`, remove the wait
    // cursor. Runs before the `ready` flag is set back.
    std::function<void()> end;
    // After each file: keep the window painted and answering; returning true
    // stops the walk before the next file (Escape). Files are never stopped
    // half-way: the hook runs only between two files.
    std::function<bool()> betweenFiles;
};

struct BatchResult {
    bool ran = false;     // false: not ready, cancelled prompt or nothing selected
    int selected = 0;     // rows counted for the status line
    int succeeded = 0;
    int failed = 0;
    QList<int> rows;      // the rows walked, in order
    bool stopped = false; // the betweenFiles hook stopped the walk early
    qint64 undoStep = 0;  // the undo step the run recorded, 0 for none
};

// The working list by the current tab: the ID3v1.1 list on tab 0, otherwise
// the ID3v2.x list (also on the Lyrics tab).
TagList WorkingListForTab(int currentTab);

class CBatchRunner {
public:
    CBatchRunner(CFileListModel& model, CReadyFlag& ready, CStatusLine& statusLine, Notifier& notifier)
        : m_model(model), m_ready(ready), m_status(statusLine), m_notifier(notifier)
    {
    }

    // "Preferences"/"bTime": keep each file's modification time.
    bool preserveTime = false;
    BatchHooks hooks;
    // Where the run is recorded as one undo step; no store: not recorded.
    UndoRecording undo;

    // Runs `perFile` on every row of `selection` in the list `working` with
    // the status-line label `label` (a "&&" shows as "&"). Does nothing at all
    // while the ready flag is off.
    BatchResult RunBatch(TagList working, const RowSelection& selection, const QString& label,
                         const PerFileWork& perFile, const BatchOptions& options = {});

    // The text of the empty-selection message box.
    static const QString& NoSelectionMessage();
    // The status text after a stopped walk: "Status: <label> stopped after
    // <done> of <total> Files".
    static QString StoppedText(const CStatusLine& status);

private:
    CFileListModel& m_model;
    CReadyFlag& m_ready;
    CStatusLine& m_status;
    Notifier& m_notifier;
};
