#pragma once
// Takes back one undo step, a file at a time, as the per-file work of a
// batch run (Run), which records the undo as a step of its own, so it can be
// undone in turn.
//
// A file goes back through the same rewrite as every change: at each moment
// its path holds the whole file as it is or as it was. It gets its bytes,
// permissions and modification time of before the step, and its old path;
// a file changed since the step, or whose old path is taken, is left alone.

#include "model/CFileListModel.h"
#include "ops/CBatchRunner.h"
#include "undo/UndoStep.h"

class CUndoRestore {
public:
    explicit CUndoRestore(undo::UndoStep step);

    // "Undo <label>": the status label of the run.
    QString Label() const;
    int FileCount() const { return int(m_step.files.size()); }
    // Where the file `index` is now, as far as the step knows.
    QString CurrentPath(int index) const;

    // Restores the file `index`; returns its path afterwards. Throws
    // FileError (the text "The file was changed after <label>; it was left as
    // it is." when it was) or OsError.
    QString RestoreFile(int index);
    // Fills `model` with one row per file of the step, at its path now, in
    // the order they are restored.
    void FillModel(CFileListModel& model) const;
    // The per-file work of the undo run over that model: restores the file of
    // `row` and shows its path afterwards.
    void RestoreRow(CFileListModel& model, int row);
    // Removes the folders the step created, innermost first, where empty.
    void RemoveCreatedFolders() const;
    // The whole undo: fills `files` (the model `runner` works on) and takes
    // back every file as one batch run, then removes the folders the step
    // created. `runner.undo` says where the run is kept as a step.
    BatchResult Run(CFileListModel& files, CBatchRunner& runner);

    const undo::UndoStep& Step() const { return m_step; }

private:
    [[noreturn]] void RefuseChanged(const QString& path) const;

    undo::UndoStep m_step;
};
