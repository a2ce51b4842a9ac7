/*
 * Removes an ID3v1 tag, an ID3v2 tag or ID3v2 lyrics from one row's file, chosen from the current
 * tab, then calls RefreshFileRows. The ID3v2 remover is given the MPEG header position parsed from
 * the row's text.
 */
#include "ops/RemoveTags.h"

#include "model/RowRefresh.h"
#include "tags/ID3v2Lyrics.h"
#include "tags/ID3v2Tag.h"
#include "tags/massid3lib.h"

#include <limits>

RemoveTagsTarget RemoveTagsTargetForTab(int currentTab)
{
    // Tab 0 maps to ID3v1 and tab 1 to ID3v2; every other index, the Lyrics tab included, maps to
    // lyrics.
    switch (currentTab) {
    case 0: return RemoveTagsTarget::id3v1Tag;
    case 1: return RemoveTagsTarget::id3v2Tag;
    default: return RemoveTagsTarget::lyrics;
    }
}

QString RemoveTagsLabel(RemoveTagsTarget target)
{
    return target == RemoveTagsTarget::lyrics ? QStringLiteral("Removed All Lyrics")
                                              : QStringLiteral("Removed All Tags");
}

qint64 HeaderPositionFromText(const QString& text)
{
    qint64 position = 0;
    for (QChar c : text) {
        // Only leading digits count: "1234 bytes" gives 1234, and an empty text or one starting
        // with a non-digit gives 0.
        if (c < u'0' || c > u'9')
            break;
        // A position past any file size is as good as none: the remover
        // finds no frame there.
        if (position > (std::numeric_limits<qint64>::max() - 9) / 10)
            return 0;
        // The check above keeps position * 10 + 9 within qint64, so this line cannot overflow.
        position = position * 10 + (c.unicode() - u'0');
    }
    return position;
}

void RemoveTagsOfFile(CFileListModel& model, TagList list, int row, RemoveTagsTarget target)
{
    const QString path = model.RowPath(list, row).filePath;
    switch (target) {
    case RemoveTagsTarget::id3v1Tag:
        massid3lib::RemoveID3v1Tag(path);
        break;
    case RemoveTagsTarget::id3v2Tag: {
        const structszMpgHeader* mpeg =
            list == TagList::V1 ? model.v1Rows[row]->mpeg : model.v2Rows[row]->mpeg;
        RemoveID3v2Tag(path, mpeg ? HeaderPositionFromText(mpeg->headerPosition) : 0);
        break;
    }
    case RemoveTagsTarget::lyrics:
        RemoveID3v2Lyrics(path);
        break;
    }
    RefreshFileRows(model, list, row);
}
