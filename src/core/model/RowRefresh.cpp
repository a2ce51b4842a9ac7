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

void ReadV1(const CReadOnlyFile& file, structID3v11& record) { massid3lib::ReadID3v1Tag(record, file); }

// An unreadable ID3v2 tag reads as no tag, a damaged one as the frames before
// the damage; either is reported only where the ID3v2.x row is the one being
// worked on.
void ReadV2(const CReadOnlyFile& file, structID3v2x& record, bool reportDamage)
{
    const ID3v2Document::State state = ReadID3v2Tag(file, record);
    if (reportDamage)
        ID3v2Document::RefuseDamage(state, file.Path());
}

}  // namespace

void RefreshRowFromFile(CFileListModel& model, TagList list, int row)
{
    const CReadOnlyFile file(model.RowPath(list, row).filePath);
    if (list == TagList::V1)
        ReadV1(file, *model.v1Rows[row]);
    else
        ReadV2(file, *model.v2Rows[row], true);
    RefreshStreamTexts(file, model.mpegInfo[model.FileIndex(list, row)]);
}

void RefreshFileRows(CFileListModel& model, TagList list, int row)
{
    const int index = model.FileIndex(list, row);
    const CReadOnlyFile file(model.paths[index].filePath);
    ReadV1(file, model.v1Tags[index]);
    ReadV2(file, model.v2Tags[index], list == TagList::V2);
    RefreshStreamTexts(file, model.mpegInfo[index]);
}
