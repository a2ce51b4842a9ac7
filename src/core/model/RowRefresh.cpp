#include "model/RowRefresh.h"

#include "model/CReadOnlyFile.h"
#include "model/FileError.h"
#include "mpeg/CMpgHeader.h"
#include "tags/ID3v2Tag.h"
#include "tags/massid3lib.h"

namespace {

void RefreshStreamTexts(const CReadOnlyFile& file, structszMpgHeader& mpeg)
{
    CMpgHeader header;
    header.Read(file);
    structszMpgHeader fresh;
    header.GetInfo(fresh);
    mpeg.fileSize = fresh.fileSize;
    mpeg.headerPosition = fresh.headerPosition;
}

}  // namespace

void RefreshRowFromFile(CFileListModel& model, TagList list, int row)
{
    const CReadOnlyFile file(model.RowPath(list, row).filePath);
    if (list == TagList::V1) {
        structID3v11& record = *model.v1Rows[row];
        massid3lib::ReadID3v1Tag(record, file);
        RefreshStreamTexts(file, *record.mpeg);
    } else {
        structID3v2x& record = *model.v2Rows[row];
        if (ReadID3v2Tag(file, record) == ID3v2Document::State::unreadable)
            throw FileError(FileCause::damagedTag, file.Path());
        RefreshStreamTexts(file, *record.mpeg);
    }
}

void RefreshFileRows(CFileListModel& model, TagList list, int row)
{
    RefreshRowFromFile(model, list, row);
    const TagList other = list == TagList::V1 ? TagList::V2 : TagList::V1;
    const int otherRow = model.FindRowByPath(other, model.RowPath(list, row).filePath);
    if (otherRow >= 0)
        RefreshRowFromFile(model, other, otherRow);
}
