/*
 * Removes the tags appended behind the audio and keeps the ID3v1.1 tag. Everything it needs is
 * read through a read-only view first, and the file is rewritten only after that view's scope has
 * ended.
 */
#include "ops/StripNonID3Tags.h"

#include "model/CReadOnlyFile.h"
#include "model/FileError.h"
#include "model/RowRefresh.h"
#include "tags/AtomicRewrite.h"
#include "tags/FileAccess.h"
#include "tags/TagLayout.h"

QString StripNonID3TagsLabel()
{
    return QStringLiteral("Removed All Non-ID3 Tags");
}

bool StripNonID3Tags(const QString& path)
{
    qint64 audioEnd = 0;
    QByteArray id3v1;
    {
        const CReadOnlyFile file(path);
        const AppendedTags tags = FindAppendedTags(file);
        // When the appended bytes are only the ID3v1.1 tag, or there are none, there is nothing to
        // strip and the file is left alone.
        if (tags.total() == tags.id3v1)
            return false;
        // For a 5000-byte file with 300 bytes of other tags before a 128-byte ID3v1.1 tag, total
        // is 428, so the audio ends at 4572.
        audioEnd = file.Size() - tags.total();
        // Cutting inside the span the ID3v2 tag declares would leave a tag
        // that reads past the end of its file.
        if (PrependedTagSize(file) > audioEnd)
            throw FileError(FileCause::tagOverlapsAppendedTags, path);
        if (tags.id3v1 > 0) {
            // The ID3v1.1 bytes are copied now so they can be appended again after the cut.
            id3v1 = file.ReadAt(file.Size() - tags.id3v1, tags.id3v1);
            if (id3v1.size() != tags.id3v1)
                throw FileError(FileCause::endOfFile, path);
        }
    }
    MakeFileWritable(path);
    RewriteFile(path, {}, 0, audioEnd, id3v1);
    return true;
}

void StripNonID3TagsOfFile(CFileListModel& model, TagList list, int row)
{
    StripNonID3Tags(model.RowPath(list, row).filePath);
    RefreshFileRows(model, list, row);
}
