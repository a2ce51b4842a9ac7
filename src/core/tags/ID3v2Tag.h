#pragma once
// The ID3v2.x tag of one file: the reader that fills a record, the writer of
// the editable fields, and the removal of everything before the audio.
//
//   title   TIT2
//   artist  TPE1, else TPE2, else TPE3, else TCOM
//   album   TALB
//   year    TYER (TDRC in a ID3v2.4 tag)
//   comment COMM: the frame without a description, which every write
//           replaces; without one, the first COMM frame whose description is
//           not "ID3v1 Comment" (the frame a ID3v1-to-ID3v2 copy leaves); when
//           every COMM frame has that description, the first one's text
//   track   TRCK, free text
//   genre   TCON, exactly as stored: "(17)" stays "(17)", nothing is translated
//
// Text is read in every ID3v2 text encoding; the strings of a frame holding
// several are joined with "/". Text is written as ISO-8859-1 when every
// character fits, as UTF-16 otherwise.

#include "model/CReadOnlyFile.h"
#include "model/Records.h"
#include "tags/ID3v2Document.h"

#include <QString>

#include <optional>

// Fills title, artist, album, year, comment, track, genre, noLyrics,
// noPicture and noTag of `record`, and nothing else. noLyrics is 0 when the
// tag has a USLT frame or the file ends in a Lyrics3 tag; noPicture is 0 when
// an APIC frame holds picture data. A tag that is not there and one that is
// unreadable both read as no tag; the returned state tells them apart. A
// damaged tag gives the fields of the frames before the damage.
// Throws FileError when the file cannot be read.
ID3v2Document::State ReadID3v2Tag(const QString& path, structID3v2x& record);
ID3v2Document::State ReadID3v2Tag(const CReadOnlyFile& file, structID3v2x& record);
// The same record read through TagLib's parse of the tag, the view the
// writers edit. ReadID3v2Tag reads the frames itself (ID3v2RecordReader),
// which is faster; the tests hold the two to the same records.
ID3v2Document::State ReadID3v2TagByTagLib(const CReadOnlyFile& file, structID3v2x& record);

// The fields one write changes. An absent field stays as it is; an empty text
// removes the field's frames; any other text replaces them by one new frame.
// Every other frame keeps its bytes. A new artist replaces TPE1 only, and an
// empty one removes TPE1, TPE2, TPE3 and TCOM, all the frames the artist is
// read from. A comment replaces, or removes, only the COMM frames without a
// description; a new one has language "XXX" and no description.
struct ID3v2Fields {
    std::optional<QString> title = std::nullopt;
    std::optional<QString> artist = std::nullopt;
    std::optional<QString> album = std::nullopt;
    std::optional<QString> year = std::nullopt;
    std::optional<QString> comment = std::nullopt;
    std::optional<QString> track = std::nullopt;
    std::optional<QString> genre = std::nullopt;
    // An empty comment removes every COMM frame (copying tags does so).
    bool emptyCommentRemovesAll = false;
};

// Applies `fields` to the file's tag (a file without one gets a ID3v2.3 tag).
// Throws FileError (an ID3v2Error when the tag must not be rewritten); the
// file is then unchanged.
void WriteID3v2Fields(const QString& path, const ID3v2Fields& fields);

// Cuts every byte before `headerPosition`, the first MPEG audio frame, off the
// front of the file: the ID3v2 tag and anything else before the audio. When
// the position marks no MPEG frame behind the whole tag (the file holds no
// audio, or changed since it was listed), the ID3v2 tag alone goes, by the
// size its header declares. Returns false, changing nothing, for a path not
// ending in ".mp3" (any letter case) and for a file without audio at the
// position and without an ID3v2 tag. Throws FileError; an ID3v2Error
// (unreadableTag), changing nothing, when the tag would have to go by its
// declared size and that size does not fit the file (beyond its end, into
// the tags appended at its end, or no valid header).
bool RemoveID3v2Tag(const QString& path, qint64 headerPosition);
