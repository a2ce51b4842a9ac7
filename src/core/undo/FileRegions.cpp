/*
 * Locates and digests the audio of a file for undo checks, using the tag layout to find the tags
 * around the audio.
 */
#include "undo/FileRegions.h"

#include "tags/TagLayout.h"
#include "undo/UndoRecords.h"

#include <QFile>

#include <algorithm>
#include <sys/stat.h>

namespace undo {

namespace {
constexpr qint64 kSample = 2 * 1024;
}

bool Exists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

AudioSpan FindAudioSpan(const CReadOnlyFile& file, bool withTag)
{
    // Clamping keeps 0 <= start <= end even when the tags claim more than the file holds.
    const qint64 start = withTag ? std::min(PrependedTagSize(file), file.Size()) : 0;
    const qint64 end = std::max(start, file.Size() - FindAppendedTags(file).total());
    return {start, end};
}

QByteArray AudioDigest(const CReadOnlyFile& file, qint64 start, qint64 end)
{
    // Audio shorter than kSample is digested whole: start 100 and end 1000 read from 100.
    const qint64 from = std::max(start, end - kSample);
    return Digest(file.ReadAt(from, end - from));
}

QByteArray DigestAroundAudio(const CReadOnlyFile& file, qint64 audioStart, qint64 audioLength)
{
    const qint64 tailStart = audioStart + audioLength;
    return Digest(file.ReadAt(0, audioStart) + file.ReadAt(tailStart, file.Size() - tailStart));
}

}  // namespace undo
