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

#include <optional>

// The widths of the text fields in bytes.
inline constexpr int id3v1TextWidth = 30;  // title, artist, album
inline constexpr int id3v1YearWidth = 4;
inline constexpr int id3v1CommentWidth = 28;

// The ID3v1.1 fields of one write; a field without a value keeps its bytes.
struct ID3v1Fields {
    std::optional<QString> title{};
    std::optional<QString> artist{};
    std::optional<QString> album{};
    std::optional<QString> year{};
    std::optional<QString> comment{};  // also zeroes the marker byte
    std::optional<int> track{};        // a number outside 0 to 255 is stored as 0; zeroes the marker byte
    std::optional<int> genre{};        // a number outside 0 to 255 (-1: no genre picked) keeps the genre
};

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

    // Writes every field `fields` holds with one write of the tag, so a
    // process stopped at any moment leaves all of them old or all new. Each
    // text field gets the first characters of its text that fit and zero
    // bytes after them. A file without a tag gets an empty one carrying the
    // fields, so a writer never overwrites the audio.
    static void WriteID3v1Fields(const QString& path, const ID3v1Fields& fields);

    // One field each, as WriteID3v1Fields.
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

    // The text a field `width` bytes wide reads back after `text` is written
    // to it: cut to the width, "?" for a character outside ISO-8859-1, no
    // trailing white space.
    static QString StoredText(const QString& text, int width);

    // Cuts the last 128 bytes off when they start with "TAG"; one tag per call.
    static void RemoveID3v1Tag(const QString& path);
    // Zeroes every byte behind the text of each text field (trailing white
    // space included) and the marker byte, leaving a clean ID3v1.1 tag.
    static void CleanID3v1Tag(const QString& path);
};
