#include "ops/RowPaths.h"

#include "ops/CBatchRunner.h"

void UpdatePathInBothLists(CFileListModel& model, TagList list, int row, const QString& newPath)
{
    if (newPath.isEmpty())
        return;
    model.UpdateRowPath(list, row, newPath);
    // Both rows share one path record; the other list is looked up by the new
    // path and set the same way, as the list views expect.
    const TagList other = OtherList(list);
    const int otherRow = model.FindRowByPath(other, newPath);
    if (otherRow >= 0)
        model.UpdateRowPath(other, otherRow, newPath);
}
