/*
 * Runs Tag Lyrics over the selected rows of the ID3v2.x list. The batch runner hands each row and
 * its path to TagLyricsRow, which writes the text and rereads that file's rows.
 */
#include "ops/TagLyrics.h"

#include "model/RowRefresh.h"
#include "tags/ID3v2Lyrics.h"

QString TagLyricsLabel()
{
    return QStringLiteral("Tagged Lyrics");
}

void TagLyricsRow(CFileListModel& model, TagList list, int row, const QString& path, const QString& text)
{
    WriteID3v2Lyrics(path, text);
    RefreshFileRows(model, list, row);
}

BatchResult TagLyrics(CBatchRunner& runner, CFileListModel& model, const RowSelection& selection,
                      const QString& text)
{
    // The list is fixed to V2 both for the batch and for each row's refresh.
    return runner.RunBatch(TagList::V2, selection, TagLyricsLabel(), [&](int row, const QString& path) {
        TagLyricsRow(model, TagList::V2, row, path, text);
    });
}
