#pragma once
// The selected rows of a list, as the batch frame and the export walk them:
// in ascending row order, each next row asked for after the previous one. The
// window adapts its selection model; the CLI and tests use CRowSelection.

#include <QList>

class RowSelection {
public:
    virtual ~RowSelection() = default;
    virtual int SelectedCount() const = 0;
    // The first selected row after `row` (the first of all for -1), or -1.
    virtual int NextSelected(int row) const = 0;
};

// A fixed set of rows.
class CRowSelection : public RowSelection {
public:
    CRowSelection() = default;
    // Any order, duplicates and negative rows allowed; kept sorted and unique.
    explicit CRowSelection(QList<int> rows);
    // Rows 0 to count - 1.
    static CRowSelection All(int count);

    int SelectedCount() const override { return static_cast<int>(m_rows.size()); }
    int NextSelected(int row) const override;
    const QList<int>& Rows() const { return m_rows; }

private:
    QList<int> m_rows;
};

// Every selected row of `selection`, in ascending order.
QList<int> SelectedRows(const RowSelection& selection);
