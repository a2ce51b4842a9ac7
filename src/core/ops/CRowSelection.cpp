#include "ops/CRowSelection.h"

#include <algorithm>

CRowSelection::CRowSelection(QList<int> rows)
{
    rows.removeIf([](int r) { return r < 0; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    m_rows = std::move(rows);
}

CRowSelection CRowSelection::All(int count)
{
    CRowSelection selection;
    selection.m_rows.reserve(std::max(count, 0));
    for (int r = 0; r < count; ++r)
        selection.m_rows.append(r);
    return selection;
}

int CRowSelection::NextSelected(int row) const
{
    const auto it = std::upper_bound(m_rows.begin(), m_rows.end(), row);
    return it == m_rows.end() ? -1 : *it;
}

QList<int> SelectedRows(const RowSelection& selection)
{
    QList<int> rows;
    // A selection that does not advance would loop: stop at the first row
    // that is not past the previous one.
    for (int r = selection.NextSelected(-1); r >= 0; ) {
        rows.append(r);
        const int next = selection.NextSelected(r);
        if (next <= r)
            break;
        r = next;
    }
    return rows;
}
