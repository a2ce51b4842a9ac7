#pragma once
// The table model of one file list: answers every cell from the core
// records through the core column table (no text is stored per row), paints
// rows with the list's colours and hands an edited "FileName" to a rename
// function.
//
// It shows either every row of the list or the rows a filter lets through,
// in the list's order. Its own rows are the rows shown ("view rows"); the
// rows of the core model's row array ("rows") map to them with ViewRow and
// back with ModelRow. Every other function takes rows.

#include "model/CFilterIndex.h"
#include "model/Columns.h"

#include <QAbstractTableModel>
#include <QTimer>

#include <functional>

class CFileListModel;
struct ListColours;

class CFileTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `colours` is asked on every paint, so changed settings show at once.
    CFileTableModel(CFileListModel& model, TagList list, std::function<const ListColours&()> colours,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Column 0 only: renames the file through `renameRow`.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Renames the file of a row to the typed name; true when it was renamed.
    std::function<bool(int row, const QString& name)> renameRow;

    // The record's text of a cell; empty outside the list.
    QString Cell(int row, int column) const;
    // Sorts the row array (one layout change); a filter keeps showing the
    // same files, in the new order.
    void Sort(int column, bool ascending);
    void BeginReset() { beginResetModel(); }
    // The rows are new: the filter is applied to them before they are shown.
    void EndReset();
    // A row's record changed: repaints it.
    void RepaintRow(int row);
    // The records of the file `fileIndex` changed, wherever its row is:
    // repaints every row.
    void RepaintFile(int fileIndex);
    // Records changed: repaints every row.
    void RepaintAll();

    // --- the filter ---
    // Shows the rows `filter` lets through (plain words search `searched`
    // by column index). The selection and the current row stay on the rows
    // that are still shown. The rows shown are chosen again only by the
    // next SetFilter or a reset: a row whose records change stays.
    void SetFilter(const CRowFilter& filter, const std::vector<bool>& searched);
    bool Filtered() const { return !m_filter.IsEmpty(); }
    // The filter is about to be used: from now on the rows' texts are
    // folded while the program is idle, and again after they change.
    void PrepareFilter();
    // The view row showing `row`, -1 when the filter hides it or it is none.
    int ViewRow(int row) const;
    // The row a view row shows, -1 for none.
    int ModelRow(int viewRow) const;
    // Whether `row` is a row of the list that is shown.
    bool IsShown(int row) const { return ViewRow(row) >= 0; }
    // The index of `row` and `column` (invalid when not shown).
    QModelIndex IndexOf(int row, int column = 0) const;
    // How many rows the list has in all.
    int TotalRows() const;

private:
    bool IsRow(int row) const;
    // The shown rows for the current filter, the list's rows in order.
    void ChooseShownRows();
    // m_viewOf from m_shown.
    void IndexShownRows();
    // The files shown, by file index (empty while not filtered).
    std::vector<bool> ShownFiles() const;
    // After the row array was reordered: shows `files` in the new order.
    void ShowFiles(const std::vector<bool>& files);
    // Whether the row's file has no tag of this list's version.
    bool Untagged(int row) const;

    CFileListModel& m_model;
    const TagList m_list;
    std::function<const ListColours&()> m_colours;
    // Folds the rows' texts ahead, once PrepareFilter was called.
    void FoldAheadWhenIdle();
    void EmitEveryRowChanged();

    CFilterIndex m_index;
    QTimer m_foldTimer;
    bool m_foldAhead = false;
    CRowFilter m_filter;
    std::vector<bool> m_searched;
    std::vector<int> m_shown;   // while filtered: the rows shown, in order
    std::vector<int> m_viewOf;  // while filtered: the view row of each row, or -1
};
