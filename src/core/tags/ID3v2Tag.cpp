#include "tags/ID3v2Tag.h"

#include "tags/AtomicRewrite.h"
#include "tags/FileAccess.h"
#include "tags/ID3v2Error.h"
#include "tags/ID3v2FrameFactory.h"
#include "tags/ID3v2RecordReader.h"
#include "tags/ID3v2Text.h"
#include "tags/TagLayout.h"
#include "tags/massid3lib.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>

#include <initializer_list>
#include <utility>

using TagLib::ID3v2::CommentsFrame;
using TagLib::ID3v2::Frame;
using TagLib::ID3v2::FrameList;
using TagLib::ID3v2::TextIdentificationFrame;

namespace {

// The ids the reader looks up, made once: a lookup by a plain C string
// would build a ByteVector key for every field of every file.
const TagLib::ByteVector kTitle("TIT2"), kAlbum("TALB"), kTrack("TRCK"), kComment("COMM"), kLyrics("USLT"),
    kPicture("APIC"), kGenre(ID3v2FrameFactory::kGenreFrameId), kYearV3("TYER"), kYearV4("TDRC");
const TagLib::ByteVector kArtists[] = {TagLib::ByteVector("TPE1"), TagLib::ByteVector("TPE2"),
                                       TagLib::ByteVector("TPE3"), TagLib::ByteVector("TCOM")};

const FrameList& Frames(const TagLib::ID3v2::Tag& tag, const TagLib::ByteVector& id)
{
    static const FrameList none;
    const auto& map = tag.frameListMap();
    const auto found = map.find(id);
    return found == map.end() ? none : found->second;
}

// The text of the first frame with `id`; null when there is none.
QString Text(const TagLib::ID3v2::Tag& tag, const TagLib::ByteVector& id)
{
    const FrameList& frames = Frames(tag, id);
    const auto* frame = frames.isEmpty() ? nullptr : dynamic_cast<const TextIdentificationFrame*>(frames.front());
    return frame ? FromTagLib(frame->fieldList().toString("/")) : QString();
}

QString Artist(const TagLib::ID3v2::Tag& tag)
{
    for (const TagLib::ByteVector& id : kArtists)
        if (!Frames(tag, id).isEmpty())
            return Text(tag, id);
    return {};
}

const TagLib::String kID3v1CommentDescription("ID3v1 Comment");

// The COMM frame without a description, the one every write replaces; else
// the first one not described "ID3v1 Comment" (the frame a ID3v1-to-ID3v2
// copy leaves); else the first one.
QString Comment(const TagLib::ID3v2::Tag& tag)
{
    const CommentsFrame* first = nullptr;
    const CommentsFrame* undescribed = nullptr;
    const CommentsFrame* notFromID3v1 = nullptr;
    for (const Frame* frame : Frames(tag, kComment)) {
        const auto* comment = dynamic_cast<const CommentsFrame*>(frame);
        if (!comment)
            continue;
        if (comment->description().isEmpty()) {
            undescribed = comment;
            break;
        }
        if (!notFromID3v1 && comment->description() != kID3v1CommentDescription)
            notFromID3v1 = comment;
        if (!first)
            first = comment;
    }
    const CommentsFrame* shown = undescribed ? undescribed : notFromID3v1 ? notFromID3v1 : first;
    return shown ? FromTagLib(shown->text()) : QString();
}

bool HasPicture(const TagLib::ID3v2::Tag& tag)
{
    for (const Frame* frame : Frames(tag, kPicture)) {
        const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
        if (picture && !picture->picture().isEmpty())
            return true;
    }
    return false;
}

bool HasNoDescription(const Frame& frame)
{
    const auto* comment = dynamic_cast<const CommentsFrame*>(&frame);
    return comment && comment->description().isEmpty();
}

// Removes the frames of every id in `ids`; a text that is not empty then
// goes into a new frame with the first id.
void ReplaceText(ID3v2Document& document, std::initializer_list<const char*> ids, const QString& text)
{
    for (const char* id : ids)
        document.RemoveFrames(id);
    if (text.isEmpty())
        return;
    auto* frame = new TextIdentificationFrame(TagLib::ByteVector(*ids.begin(), 4), EncodingFor(text));
    frame->setText(ToTagLib(text));
    document.AddFrame(frame);
}

// A new artist replaces TPE1 alone: TPE2, TPE3 and TCOM hold the album
// artist, conductor and composer, fields of their own that the artist is
// only read from when there is no TPE1. An empty artist removes all four, so
// that the artist then reads as empty.
void ReplaceArtist(ID3v2Document& document, const QString& text)
{
    if (text.isEmpty())
        ReplaceText(document, {"TPE1", "TPE2", "TPE3", "TCOM"}, text);
    else
        ReplaceText(document, {"TPE1"}, text);
}

void ReplaceComment(ID3v2Document& document, const QString& text, bool removeAll)
{
    if (removeAll && text.isEmpty())
        document.RemoveFrames("COMM");
    else
        document.RemoveFrames("COMM", HasNoDescription);
    if (!text.isEmpty())
        document.AddFrame(NewDescribedFrame<CommentsFrame>(text));
}

bool StartsMpegFrame(const CReadOnlyFile& file, qint64 position)
{
    char sync[2];
    return file.ReadAt(position, sync, 2) == 2 && quint8(sync[0]) == 0xff && (quint8(sync[1]) & 0xe0) == 0xe0;
}

// The bytes Remove Tags cuts off the front: up to the audio when
// `headerPosition`, read when the folder was listed, still marks an MPEG
// frame behind the whole tag; else the ID3v2 tag by its declared size (a
// footer counts when it is there); 0 without either. Throws when that size
// gives no end before the tags appended at the end of the file.
qint64 BytesBeforeAudio(const CReadOnlyFile& file, qint64 headerPosition)
{
    char head[ID3v2Header::kSize];
    ID3v2Header header;
    const ID3v2Normaliser::HeaderKind kind = ID3v2Normaliser::ParseHeader(head, file.ReadAt(0, head, sizeof head), header);
    qint64 tagEnd = 0;
    if (kind == ID3v2Normaliser::HeaderKind::valid) {
        tagEnd = ID3v2Header::kSize + qint64(header.size);
        if (header.HasFooter() && file.ReadAt(tagEnd, 3) == "3DI")
            tagEnd += ID3v2Header::kSize;
    }
    if (headerPosition > 0 && headerPosition >= tagEnd && StartsMpegFrame(file, headerPosition))
        return headerPosition;
    if (kind == ID3v2Normaliser::HeaderKind::none)
        return 0;
    if (kind == ID3v2Normaliser::HeaderKind::invalid || tagEnd > file.Size() - FindAppendedTags(file).total())
        throw ID3v2Error(ID3v2Error::Reason::unreadableTag, file.Path());
    return tagEnd;
}

// The flags a record gets from the tag's state, its frames and the end of the file.
ID3v2Document::State SetFlags(const CReadOnlyFile& file, ID3v2Document::State state, bool hasLyricsFrame,
                              bool hasPicture, structID3v2x& record)
{
    record.noLyrics = !hasLyricsFrame && !FindAppendedTags(file).hasLyrics3() ? 1 : 0;
    record.noPicture = hasPicture ? 0 : 1;
    record.noTag = state == ID3v2Document::State::tag || state == ID3v2Document::State::damaged ? 0 : 1;
    return state;
}

}  // namespace

ID3v2Document::State ReadID3v2Tag(const QString& path, structID3v2x& record)
{
    return ReadID3v2Tag(CReadOnlyFile(path), record);
}

ID3v2Document::State ReadID3v2Tag(const CReadOnlyFile& file, structID3v2x& record)
{
    TagLib::ByteVector bytes;
    qint64 tagEnd = 0;
    ID3v2Document::State state = ID3v2Document::ReadTag(file, bytes, tagEnd);
    ID3v2RecordReader reader(state == ID3v2Document::State::tag ? std::as_const(bytes)[3] : 3);
    if (state == ID3v2Document::State::tag) {
        switch (ID3v2Normaliser::Visit(bytes, ID3v2RecordReader::IsRecordFrame, reader)) {
        case ID3v2Normaliser::Result::readable:
            break;
        case ID3v2Normaliser::Result::damaged:
            state = ID3v2Document::State::damaged;
            break;
        case ID3v2Normaliser::Result::unreadable:
            state = ID3v2Document::State::unreadable;
            break;
        }
    }
    const ID3v2RecordReader none(3);
    const bool read = state == ID3v2Document::State::tag || state == ID3v2Document::State::damaged;
    const ID3v2RecordReader& shown = read ? reader : none;
    shown.FillFields(record);
    return SetFlags(file, state, shown.HasLyricsFrame(), shown.HasPicture(), record);
}

ID3v2Document::State ReadID3v2TagByTagLib(const CReadOnlyFile& file, structID3v2x& record)
{
    ID3v2Document document;
    const ID3v2Document::State state = document.Load(file, ID3v2RecordReader::IsRecordFrame);
    const TagLib::ID3v2::Tag& tag = document.Tag();
    record.title = Text(tag, kTitle);
    record.artist = Artist(tag);
    record.album = Text(tag, kAlbum);
    record.year = Text(tag, document.WriteVersion() == 4 ? kYearV4 : kYearV3);
    record.comment = Comment(tag);
    record.track = Text(tag, kTrack);
    record.genre = Text(tag, kGenre);
    return SetFlags(file, state, !Frames(tag, kLyrics).isEmpty(), HasPicture(tag), record);
}

void WriteID3v2Fields(const QString& path, const ID3v2Fields& fields)
{
    ID3v2Document document;
    document.LoadForWriting(path);
    if (fields.title)
        ReplaceText(document, {"TIT2"}, *fields.title);
    if (fields.artist)
        ReplaceArtist(document, *fields.artist);
    if (fields.album)
        ReplaceText(document, {"TALB"}, *fields.album);
    if (fields.year)
        ReplaceText(document, {document.YearFrameId()}, *fields.year);
    if (fields.comment)
        ReplaceComment(document, *fields.comment, fields.emptyCommentRemovesAll);
    if (fields.genre)
        ReplaceText(document, {ID3v2FrameFactory::kGenreFrameId}, *fields.genre);
    if (fields.track)
        ReplaceText(document, {"TRCK"}, *fields.track);
    document.Save();
}

bool RemoveID3v2Tag(const QString& path, qint64 headerPosition)
{
    if (!massid3lib::IsMp3Path(path))
        return false;
    qint64 size = 0;
    qint64 cut = 0;
    {
        const CReadOnlyFile file(path);
        size = file.Size();
        cut = BytesBeforeAudio(file, headerPosition);
    }
    if (cut == 0)
        return false;
    MakeFileWritable(path);
    RewriteFile(path, {}, cut, size, {});
    return true;
}
