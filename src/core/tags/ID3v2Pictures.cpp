/*
 * Reads, writes and removes the APIC pictures of a file's ID3v2 tag through ID3v2Document. A read
 * loads the tag keeping only picture frames, gathers those that hold data and picks one by type. A
 * write or removal loads the tag for writing, drops the pictures of the chosen type (or all of
 * them), adds the new frame when writing, and saves.
 */
#include "tags/ID3v2Pictures.h"

#include "tags/ID3v2Document.h"
#include "tags/ID3v2Text.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>

#include <cstring>

using TagLib::ID3v2::AttachedPictureFrame;

namespace {

// APIC, or PIC in ID3v2.2 (and as a later id ending in a zero byte, which
// TagLib reads as one).
bool IsPictureFrame(const char* id, int version)
{
    // When the version is 2 the short-circuit keeps id[3] from being read, so a three-byte ID3v2.2
    // id is never read past its end.
    if (version == 2 || id[3] == 0)
        return std::memcmp(id, "PIC", 3) == 0;
    return std::memcmp(id, "APIC", 4) == 0;
}

// The picture frames that hold data, in tag order.
QList<const AttachedPictureFrame*> Pictures(const TagLib::ID3v2::Tag& tag)
{
    QList<const AttachedPictureFrame*> pictures;
    for (const TagLib::ID3v2::Frame* frame : tag.frameList("APIC")) {
        const auto* picture = dynamic_cast<const AttachedPictureFrame*>(frame);
        // Frames with an empty picture are skipped, so a frame without data can never become the
        // picture a file shows.
        if (picture && !picture->picture().isEmpty())
            pictures.append(picture);
    }
    return pictures;
}

const AttachedPictureFrame* FirstOfType(const QList<const AttachedPictureFrame*>& pictures, PictureType type)
{
    for (const AttachedPictureFrame* picture : pictures) {
        // PictureType values are the standard's type bytes (frontCover is 3), so the cast compares
        // like with like.
        if (picture->type() == AttachedPictureFrame::Type(type))
            return picture;
    }
    return nullptr;
}

void RemovePictures(ID3v2Document& document, std::optional<PictureType> type)
{
    document.RemoveFrames("APIC", [type](const TagLib::ID3v2::Frame& frame) {
        // With no type the predicate removes every APIC frame; with a type, a frame that does not
        // cast to a picture frame is kept.
        if (!type)
            return true;
        const auto* picture = dynamic_cast<const AttachedPictureFrame*>(&frame);
        return picture && picture->type() == AttachedPictureFrame::Type(*type);
    });
}

}  // namespace

QString PictureTypeName(int type)
{
    static const char* const kNames[] = {
        "Other", "File icon (32x32 PNG)", "Other file icon", "Front cover", "Back cover", "Leaflet page",
        "Media", "Lead artist", "Artist", "Conductor", "Band", "Composer", "Lyricist", "Recording location",
        "During recording", "During performance", "Screen capture", "A bright coloured fish", "Illustration",
        "Band logotype", "Publisher logotype",
    };
    // Example: 3 gives "Front cover", while 21 or -1 gives "Unknown type (21)" or "Unknown type
    // (-1)".
    if (type >= 0 && type < int(std::size(kNames)))
        return QString::fromLatin1(kNames[type]);
    return QStringLiteral("Unknown type (%1)").arg(type);
}

std::optional<ID3v2Picture> ReadID3v2Picture(const QString& path, std::optional<PictureType> type)
{
    ID3v2Document document;
    document.Load(CReadOnlyFile(path), IsPictureFrame);
    const QList<const AttachedPictureFrame*> pictures = Pictures(document.Tag());
    const AttachedPictureFrame* shown = FirstOfType(pictures, type.value_or(PictureType::frontCover));
    // Falling back to the first picture happens only without a requested type: asking for a back
    // cover when none exists gives nothing.
    if (!shown && !type && !pictures.isEmpty())
        shown = pictures.front();
    if (!shown)
        return std::nullopt;
    const TagLib::ByteVector data = shown->picture();
    return ID3v2Picture{QByteArray(data.data(), qsizetype(data.size())), FromTagLib(shown->mimeType()),
                        int(shown->type())};
}

void WriteID3v2Picture(const QString& path, const CoverImage& image, PictureType type)
{
    ID3v2Document document;
    document.LoadForWriting(path);
    // Removing first makes the new frame replace every picture of that type instead of joining
    // them.
    RemovePictures(document, type);
    auto* frame = new AttachedPictureFrame;
    frame->setTextEncoding(TagLib::String::Latin1);
    frame->setMimeType(TagLib::String(MimeTypeOf(image.kind).constData(), TagLib::String::Latin1));
    frame->setType(AttachedPictureFrame::Type(type));
    frame->setPicture(TagLib::ByteVector(image.bytes.constData(), unsigned(image.bytes.size())));
    document.AddFrame(frame);
    document.Save();
}

void RemoveID3v2Pictures(const QString& path, std::optional<PictureType> type)
{
    ID3v2Document document;
    document.LoadForWriting(path);
    RemovePictures(document, type);
    document.Save();
}
