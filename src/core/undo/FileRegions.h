#pragma once
// The parts of an MP3 file a step keeps: the bytes before and behind the
// audio, and digests that tell whether the file is still as a step left it.

#include "model/CReadOnlyFile.h"

#include <ctime>

namespace undo {

// A file time in nanoseconds, as a step keeps it.
inline qint64 Nanoseconds(const struct timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }
// Whether anything (a dangling link too) stands at `path`.
bool Exists(const QString& path);

// Where the audio of `file` lies: behind the prepended ID3v2 tag and before
// the appended tags. start <= end.
struct AudioSpan {
    qint64 start = 0;
    qint64 end = 0;
    qint64 Length() const { return end - start; }
};
// `withTag` false: the span starts at 0, the ID3v2 tag is not looked for.
AudioSpan FindAudioSpan(const CReadOnlyFile& file, bool withTag = true);

// A digest of the audio [start, end): its last 2 KiB. The commands never
// change the audio, so this tells where it lies (each place it may start at
// puts its end elsewhere) without reading all of it.
QByteArray AudioDigest(const CReadOnlyFile& file, qint64 start, qint64 end);

// A digest of every byte outside [audioStart, audioStart + audioLength).
QByteArray DigestAroundAudio(const CReadOnlyFile& file, qint64 audioStart, qint64 audioLength);

}  // namespace undo
