#pragma once
// The pictures (APIC frames) of one file's ID3v2 tag: the one a file shows,
// and writing or removing pictures by picture type. They go through the
// same writer as the text fields, so every other frame keeps its bytes and
// the tag keeps its version (a ID3v2.2 tag and a new tag become ID3v2.3).

#include "tags/CoverImage.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Picture types of the ID3v2 standard that the commands write.
enum class PictureType : int { other = 0, frontCover = 3, backCover = 4 };

// The name of a picture type byte: "Other", "Front cover", "Back cover",
// ... (the 21 types of the standard); "Unknown type (N)" beyond them.
QString PictureTypeName(int type);

// One picture as it is stored. A picture can hold anything: the bytes are
// whatever follows the description, and nothing outside the tag is read
// for it (a link's address is only shown).
struct ID3v2Picture {
    QByteArray data;   // the picture bytes; for a link, its address
    QString mimeType;  // as stored; "-->" marks a link
    int type = 0;      // the picture type byte
    bool IsLink() const { return mimeType == QLatin1String("-->"); }
};

// The picture the file shows: of `type` when given, else the front cover,
// else the first. Only frames that hold data count, as for the Picture
// column. Nothing when there is none or the tag is unreadable; a damaged
// tag gives the pictures before the damage. Throws FileError.
std::optional<ID3v2Picture> ReadID3v2Picture(const QString& path, std::optional<PictureType> type = std::nullopt);

// Writes `image` as the picture of `type`: one APIC frame with the MIME type
// of the image's kind, an empty ISO-8859-1 description and the image bytes,
// in place of every picture of that type; pictures of other types stay.
// Throws FileError (an ID3v2Error when the tag must not be rewritten); the
// file is then unchanged.
void WriteID3v2Picture(const QString& path, const CoverImage& image, PictureType type);

// Removes the pictures of `type`, or every picture. A file without one is
// not touched. Throws as WriteID3v2Picture.
void RemoveID3v2Pictures(const QString& path, std::optional<PictureType> type = std::nullopt);
