#pragma once
// Edit > Undo and Undo History: takes back the steps the batch runs record,
// as a batch run of its own (progress, Status column, Escape between files),
// then shows the rows as the files are now.

#include "undo/CUndoRecorder.h"
#include "undo/CUndoStore.h"

class CPellucorDlg;
class QAction;

class CUndoCommands {
public:
    explicit CUndoCommands(CPellucorDlg& window) : m_window(window) {}

    // What the window's runs record: the store unless "Keep undo
    // information" is off.
    UndoRecording Recording();

    // Ctrl+Z: undoes the newest step in force.
    void UndoNewest();
    // Lists the steps; the chosen one is undone with every newer one.
    void ShowHistory();
    // "Undo <label> (N Files)", or a greyed "Undo" when nothing can be undone.
    void RefreshAction();

    CUndoStore& Store() { return m_store; }

private:
    void UndoSteps(qint64 id);
    void RunUndo(const undo::UndoStep& step);
    QAction* UndoAction() const;

    CPellucorDlg& m_window;
    CUndoStore m_store;
};
