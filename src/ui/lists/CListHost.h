#pragma once
// What a file list needs from the main window, beyond what a page needs:
// the list model, the ready flag, the MPEG info panel and a repaint of the
// other list. Commands of the context menu and of the list's keys go to
// RunCommand with the ids of app/CommandId.h; the window acts on its
// current list (the list that sent them), reading its selection,
// currentRow() and currentPath().

#include "pages/CPageHost.h"
#include "undo/CUndoRecorder.h"

class CFileListModel;
class CReadyFlag;
struct structszMpgHeader;
enum class TagList;

class CListHost : public CPageHost {
public:
    // The records both lists show. Owned by the window.
    virtual CFileListModel& Model() = 0;
    // Claimed by every command that reads or changes the model; an in-place
    // rename runs only while it is free.
    virtual CReadyFlag& Ready() = 0;
    // Shows a file's MPEG texts in the MPEG info panel (all texts empty when
    // no row is current).
    virtual void ShowMpegInfo(const structszMpgHeader& info) = 0;
    // The list re-read or renamed the file of `row` of `list` by itself
    // (leaving an edited row, in-place rename): the records of both lists
    // changed, so the other list repaints (CListDlg::RepaintFile).
    virtual void FileRowsChanged(TagList list, int row) = 0;
    // Where the list's own changes (in-place rename, the write of an edited
    // row) are recorded for undo; nowhere by default.
    virtual UndoRecording UndoRecordingOf() const { return {}; }
};
