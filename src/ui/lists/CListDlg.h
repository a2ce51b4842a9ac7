#pragma once
// The shared base of the two file list panels (CID3v1ListDlg, CID3v2ListDlg):
// a table over the records of one list of the core model, and under it a
// read-only box with the full path of the current file.
//
// The table holds no text: its model answers every cell from the records
// through the core column table. Clicking a header sorts the list's row
// array by that column (again: the other direction) and keeps the current
// file selected, current and visible. Rows are painted with the list's
// colours of the settings. The first column can be edited in place, which
// renames the file. The context menu and the keys Delete (Remove Tags with
// Ctrl), Ctrl+Enter and the menu key send their commands to the host; a
// double click plays the current file. Typing letters finds a file by name.
//
// A filter (SetFilter) shows only the rows whose shown columns match it
// (model/CRowFilter.h). Rows are always rows of the model's row array; the
// table's own row numbers stay inside this class. Only shown rows can be
// selected or current, so every command acts on shown rows.
//
// currentRow is the row the editor page shows. While trackSelection is on,
// every change of the current row loads the editor page and the MPEG panel
// from the new row; before any change of the selection, the edits made in
// the page since it was loaded are written to the current row's file.

#include "model/Columns.h"
#include "ops/CRowSelection.h"
#include "pages/CTagPage.h"

#include <QModelIndex>
#include <QWidget>

#include <functional>
#include <vector>

class CFileListModel;
class CListHost;
class CFileTableModel;
class CFileTableView;
class QLineEdit;
class QMenu;
class QTableView;

class CListDlg : public QWidget {
    Q_OBJECT
public:
    TagList List() const { return m_list; }
    QTableView* View() const;
    QLineEdit* PathBox() const { return m_pathBox; }

    // --- state ---
    int currentRow() const { return m_currentRow; }
    // The file Play and the context menu act on ("FilePath" of the row last
    // right-clicked, or of currentRow when the menu key was pressed).
    const QString& currentPath() const { return m_currentPath; }
    QString pathBoxText() const;
    bool trackSelection() const { return m_trackSelection; }
    // Off while the window changes rows or the selection itself (it updates
    // a row, carries the current file across a tab change).
    void setTrackSelection(bool on) { m_trackSelection = on; }
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }

    // --- operations ---
    // Makes `row` currentRow and shows it (-1 or a row outside the list:
    // nothing) in the editor page, the MPEG panel and the path box.
    void LoadEditorFromRow(int row);
    // Re-reads the file of `row` into this list's record and repaints it.
    // Throws what the readers throw.
    void RefreshRowFromFile(int row);
    // Sets the "FileName" (0) or "FilePath" (8) text of a row; a row outside
    // the list is rejected (std::invalid_argument).
    void SetRowText(int row, int column, const QString& text);
    // Sorts the row array by sortColumn and sortAscending (one layout
    // change); nothing while no files are listed.
    void SortRows();
    // What the window sets before SortRows after a load: column 0 ascending.
    // The column's header shows the direction.
    void SetSort(int column, bool ascending);
    // The list's find operation (type-ahead, looking a file up by name).
    int FindRow(const QString& text, int start, bool wholeText, bool prefix) const;
    // Makes `row` (-1: none) current without loading the editor: clears the
    // selection, selects, focuses and shows the row, shows its path, and
    // gives the list the keyboard focus. The window uses it to carry the
    // current file across a tab change.
    void MakeCurrent(int row);
    // "Select All Items": selects every row; when none was selected, row 0
    // becomes current and is loaded.
    void SelectAll();
    // "Invert Selection": toggles every row; the first selected row becomes
    // current and is loaded, or nothing when none is left selected.
    void InvertSelection();
    // The selected rows in ascending order, for a batch command.
    CRowSelection Selection() const;

    // --- the filter ---
    // Shows only the rows `text` matches (every row for an empty text).
    // Edits in the page are written first; a current row the filter hides
    // leaves no row current. A reset (a scan) applies the filter again.
    // A list hidden behind the other tab takes the filter when it is shown,
    // so that a keystroke searches only the list in sight.
    void SetFilter(const QString& text);
    // The filter box got the focus: the rows' texts are made ready for it.
    void PrepareFilter();
    // Whether a filter hides rows (its text has a word).
    bool Filtered() const;
    int ShownRowCount() const;
    // The table's index of `row` and `column`; invalid when it is not shown.
    QModelIndex IndexOf(int row, int column = 0) const;

    // --- changes the window makes to the model ---
    // Around a scan or any change of the row arrays (rows removed): the
    // table forgets its rows, selection and current row.
    void BeginReset();
    void EndReset();
    // After a command changed records: repaints every row.
    void RepaintRows();
    // The records of one file (by file index) changed: repaints the list.
    void RepaintFile(int fileIndex);

    // --- columns (the window saves them at exit) ---
    // Logical column at each display position.
    QList<int> ColumnOrder() const;
    // Width of each column by column index; 0 for a hidden column.
    QList<int> ColumnWidths() const;
    // Applies a saved layout: the order only when it names every column
    // exactly once (from the front of the list), the widths of the leading
    // columns the list gives (0 hides a column).
    void ApplyColumnLayout(const QList<int>& order, const QList<int>& widths);
    // The table's client width in pixels (the W of the default widths).
    int ListClientWidth() const;
    // Default widths for the client width W (q = W / 4) and default order.
    static QList<int> DefaultColumnWidths(TagList list, int clientWidth);
    static QList<int> DefaultColumnOrder(TagList list);

    // The context menu (built once; shown at the mouse pointer).
    QMenu* ContextMenu() const { return m_menu; }

protected:
    CListDlg(CListHost& host, TagList list, const QString& listName, QWidget* parent);

    // The write-back of leaving an edited row: consumes the page's change
    // marks and returns the write to run on the current row's file, or an
    // empty function when there is nothing to write. `anySelected` is false
    // when no row is selected: the page's marks are dropped then.
    using RowWrite = std::function<void(int row, const QString& path)>;
    virtual RowWrite TakeEdits(bool anySelected) = 0;
    // Shows `row` (-1: nothing) in the list's editor page.
    virtual void ShowRowInEditor(int row) = 0;
    // The write of an edited page: its checked fields into the file, in this
    // list's tag version, then the file's rows re-read. Empty when the page
    // refuses its values.
    RowWrite EditorWrite(CTagPage& page);

    void showEvent(QShowEvent* event) override;

    // The record's cell text of a row; empty outside the list.
    QString Cell(int row, int column) const;
    // The row's seven editor texts; for -1 all empty but Track "0".
    PageTexts EditorTexts(int row) const;

    CListHost& m_host;
    CFileListModel& m_model;

private:
    void BuildMenu();
    void RunMenuCommand(int id);
    void ApplyColumnOrder(const QList<int>& order);
    void ShowPathAndMpeg(int row);
    // Play and other commands on the current file.
    void RunOnCurrent(int id);
    // Selects and focuses `row` and makes it Qt's current row, without tracking.
    void FocusRow(int row);
    bool IsRow(int row) const;
    // Leaving an edited row (before any selection change while tracking).
    void LeaveRow();
    // Loads the table's current row while tracking.
    void CurrentRowChanged();
    void HeaderClicked(int column);
    // Chooses the shown rows again for the filter text and the shown columns.
    void ApplyFilter();
    std::vector<bool> SearchedColumns() const;
    // Type-ahead: the view row from `startViewRow` on (wrapping) whose file
    // name begins with `text`, -1 for none.
    int FindShownPrefix(const QString& text, int startViewRow) const;
    void ShowContextMenu(const QPoint& globalPos, int row);
    bool RenameRow(int row, const QString& typedName);

    const TagList m_list;
    CFileTableModel* m_tableModel;
    CFileTableView* m_view;
    QLineEdit* m_pathBox;
    QMenu* m_menu = nullptr;
    int m_currentRow = -1;
    QString m_currentPath;
    bool m_trackSelection = true;
    bool m_leavingRow = false;
    QString m_filterText;
    bool m_filterPending = false;  // hidden: the filter text is not applied yet
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
