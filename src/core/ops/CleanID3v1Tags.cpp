/*
 * Cleans the ID3v1.1 tag of a row's file through massid3lib, then reads that file's rows again; a
 * throw skips the reread.
 */
#include "ops/CleanID3v1Tags.h"

#include "model/RowRefresh.h"
#include "tags/massid3lib.h"

QString CleanID3v1TagsLabel()
{
    return QStringLiteral("Cleaned ID3v1.1 Tags");
}

void CleanID3v1TagOfFile(CFileListModel& model, TagList list, int row)
{
    massid3lib::CleanID3v1Tag(model.RowPath(list, row).filePath);
    RefreshFileRows(model, list, row);
}
