#pragma once
// The ID3v2 tag at the start of a file, as read from disk, turned into the
// plain form that TagLib parses without loss: no whole-tag or per-frame
// unsynchronisation, no extended header, no footer, no compressed frames,
// no grouping bytes, no encrypted frames, every UTF-16 string with a
// byte-order mark. A tag over the size caps, or one whose layout the
// normaliser cannot undo exactly, is unreadable: it is reported, never parsed
// and never rewritten. A damaged frame (cut off by the end of the tag, a
// broken compressed stream) ends the frames: those before it are kept, the
// tag is damaged, and a damaged tag is read but never rewritten. A text,
// comment or lyrics frame whose encoding byte is none of the four, or whose
// text does not decode in its encoding, is left out for a reader (its text is
// not what the frame holds) and kept as stored for a writer. UTF-16BE and
// UTF-8 text in a ID3v2.2 or 2.3 tag, which many taggers write though only
// ID3v2.4 has them, becomes UTF-16 with a byte-order mark, the form a ID3v2.3
// tag is written in.

#include <taglib/tbytevector.h>

#include <QtGlobal>

// The 10-byte header that starts a tag.
struct ID3v2Header {
    static constexpr int kSize = 10;

    int version = 0;   // the major version: 2, 3 or 4
    quint8 flags = 0;
    quint32 size = 0;  // the bytes after the header, a footer excluded

    bool HasFooter() const { return version == 4 && (flags & 0x10); }
};

class ID3v2Normaliser {
public:
    // The largest tag read, and the most bytes all compressed frames of one
    // tag may inflate to. Larger tags are unreadable.
    static constexpr quint32 kMaxTagBytes = 64u << 20;

    enum class HeaderKind { none, valid, invalid };
    // Reads the first `count` bytes of a file: `none` when they do not start
    // with "ID3", `invalid` when the header that follows is not one of
    // version 2.2 to 2.4 with a size field in its 7-bit form.
    static HeaderKind ParseHeader(const char* bytes, qint64 count, ID3v2Header& header);

    // Which frames to keep, by the id as stored (3 characters in ID3v2.2,
    // 4 after); null keeps every frame.
    using FrameFilter = bool (*)(const char* id, int version);

    enum class Result {
        readable,    // every frame is in `tag`
        damaged,     // `tag` holds the frames before the first damaged one
        unreadable,  // nothing of the tag may be used
    };
    // Normalises `tag`, which holds the header and the `header.size` bytes
    // after it. Clears `rewritable` when a frame is grouped or encrypted:
    // TagLib would write such a tag back wrongly, so it must not be
    // rewritten. Frames that `keep` refuses are left out after they were
    // checked, so that TagLib parses only what a reader needs; with `keep`,
    // text frames whose text does not decode are left out too.
    static Result Normalise(TagLib::ByteVector& tag, bool& rewritable, FrameFilter keep = nullptr);

    // Gets the frames of a plain tag one by one: the stored header (its id
    // as stored; its size and flags may not be the plain frame's) and the
    // plain data, valid during the call.
    class FrameVisitor {
    public:
        virtual void Frame(const char* header, const char* data, unsigned int size) = 0;

    protected:
        ~FrameVisitor() = default;
    };
    // Hands `visitor` the frames that Normalise with `keep` leaves in `tag`,
    // in order, without building the plain tag: a reader's way to the frames
    // TagLib would parse. When the result is unreadable, what the visitor
    // got must not be used.
    static Result Visit(const TagLib::ByteVector& tag, FrameFilter keep, FrameVisitor& visitor);

private:
    // The frames' part of `tag`: whole-tag unsynchronisation undone, the
    // extended header cut off. False when the tag is unreadable.
    static bool PlainBody(const TagLib::ByteVector& tag, TagLib::ByteVector& body);
};
