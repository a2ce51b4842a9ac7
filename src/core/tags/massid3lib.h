#pragma once
// The ID3v1.1 tag: the last 128 bytes of an MP3 file, read and written byte
// by byte. Stateless; every operation opens the file, works and closes it.
//
//   offset  0  "TAG"        offset 93  year, 4 bytes
//   offset  3  title, 30    offset 97  comment, 28 bytes
//   offset 33  artist, 30   offset 125 zero byte (the ID3v1.1 marker)
//   offset 63  album, 30    offset 126 track byte, 127 genre byte
//
// Text fields are ISO-8859-1 bytes padded with zero bytes; a character outside
// ISO-8859-1 is written as "?". Only paths ending in ".mp3" (any letter case)
// are touched: for any other path the writers do nothing and the reader gives
// the empty record. Failures throw FileError.

#include "model/CReadOnlyFile.h"
#include "model/Records.h"

#include <QString>

class massid3lib {
public:
    static bool IsMp3Path(const QString& path);

    // Fills the title, artist, album, year, comment, track, genre and noTag
    // of `record`; a file without "TAG" 128 bytes before its end (a file
    // shorter than 128 bytes included) gives the SetEmptyID3v1 values.
    static structID3v11& ReadID3v1Tag(structID3v11& record, const QString& path);
    // The same on a file the caller already has open.
    static structID3v11& ReadID3v1Tag(structID3v11& record, const CReadOnlyFile& file);
    // Empty texts, track "0", genre "Other", noTag 1.
    static structID3v11& SetEmptyID3v1(structID3v11& record);

    // Appends an empty tag (track 0, genre 12 "Other") when the file has none.
    static void EnsureID3v1Tag(const QString& path);

    // Each writer stores the first characters of `text` that fit the field
    // and zero bytes after them. A file without a tag gets an empty one
    // first, so a writer never overwrites the audio.
    static void WriteID3v1Title(const QString& path, const QString& text);
    static void WriteID3v1Artist(const QString& path, const QString& text);
    static void WriteID3v1Album(const QString& path, const QString& text);
    static void WriteID3v1Year(const QString& path, const QString& text);
    // Also zeroes the ID3v1.1 marker byte, turning a ID3v1.0 tag into v1.1.
    static void WriteID3v1Comment(const QString& path, const QString& text);
    // A number outside 0 to 255 is stored as 0; zeroes the marker byte.
    static void WriteID3v1Track(const QString& path, int number);
    // Returns false without touching the file when `genreNumber` is not a
    // byte value (-1 is "no genre picked").
    static bool WriteID3v1Genre(const QString& path, int genreNumber);

    // Cuts the last 128 bytes off when they start with "TAG"; one tag per call.
    static void RemoveID3v1Tag(const QString& path);
    // Zeroes every byte behind the text of each text field (trailing white
    // space included) and the marker byte, leaving a clean ID3v1.1 tag.
    static void CleanID3v1Tag(const QString& path);
};
