#pragma once
// Where the tags sit in an MP3 file: the ID3v2 tag prepended to the audio,
// and the tags appended behind it (Lyrics3 v1/v2, MusicMatch, APE, ID3v1).

#include "model/CReadOnlyFile.h"

struct AppendedTags {
    qint64 id3v1 = 0;      // 128 when the file ends in "TAG", else 0
    qint64 lyrics3v1 = 0;  // bytes of a Lyrics3 v1 tag ("LYRICSBEGIN" ... "LYRICSEND")
    qint64 lyrics3v2 = 0;  // bytes of a Lyrics3 v2 tag (... size + "LYRICS200")
    qint64 ape = 0;        // bytes of an APE tag, header and footer included
    qint64 musicMatch = 0; // bytes of a MusicMatch tag
    // All appended bytes: the audio ends at Size() - total.
    qint64 total() const { return id3v1 + lyrics3v1 + lyrics3v2 + ape + musicMatch; }
    bool hasLyrics3() const { return lyrics3v1 > 0 || lyrics3v2 > 0; }
};

// Bytes the ID3v2 tag occupies at the start of the file (header, tag,
// footer); 0 when the file does not start with an ID3v2 tag. A declared size
// beyond the end of the file is clamped to the file.
qint64 PrependedTagSize(const CReadOnlyFile& file);

// The tags appended at the end of the file, found from the end inwards.
AppendedTags FindAppendedTags(const CReadOnlyFile& file);
