#pragma once
// The table model of one file list: answers every cell from the core
// records through the core column table (no text is stored per row), paints
// rows with the list's colours and hands an edited "FileName" to a rename
// function.

#include "model/Columns.h"

#include <QAbstractTableModel>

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
    // Sorts the row array (one layout change).
    void Sort(int column, bool ascending);
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void RepaintRow(int row);
    void RepaintAll();

private:
    bool IsRow(int row) const;
    // Whether the row's file has no tag of this list's version.
    bool Untagged(int row) const;

    CFileListModel& m_model;
    const TagList m_list;
    std::function<const ListColours&()> m_colours;
};
