#include "undo/FileRegions.h"

#include "tags/TagLayout.h"
#include "undo/UndoRecords.h"

#include <algorithm>

namespace undo {

namespace {
constexpr qint64 kSample = 1024;
}

AudioSpan FindAudioSpan(const CReadOnlyFile& file)
{
    const qint64 start = std::min(PrependedTagSize(file), file.Size());
    const qint64 end = std::max(start, file.Size() - FindAppendedTags(file).total());
    return {start, end};
}

QByteArray AudioDigest(const CReadOnlyFile& file, qint64 start, qint64 end)
{
    if (end - start <= 2 * kSample)
        return Digest(file.ReadAt(start, end - start));
    return Digest(file.ReadAt(start, kSample) + file.ReadAt(end - kSample, kSample));
}

QByteArray DigestAroundAudio(const CReadOnlyFile& file, qint64 audioStart, qint64 audioLength)
{
    const qint64 tailStart = audioStart + audioLength;
    return Digest(file.ReadAt(0, audioStart) + file.ReadAt(tailStart, file.Size() - tailStart));
}

}  // namespace undo
