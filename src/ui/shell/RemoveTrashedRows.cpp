/*
 * Drops the row of each trashed path from both lists' row orders and counts those rows.
 */
#include "shell/RemoveTrashedRows.h"

#include "model/CFileListModel.h"

int RemoveTrashedRows(CFileListModel& model, const QStringList& trashed)
{
    int removed = 0;
    for (const QString& path : trashed) {
        const int v1Row = model.FindRowByPath(TagList::V1, path);
        const int v2Row = model.FindRowByPath(TagList::V2, path);
        // A row is removed only when both lists show the path.
        if (v1Row < 0 || v2Row < 0)
            continue;
        model.RemoveRow(v1Row, v2Row);
        ++removed;
    }
    return removed;
}
