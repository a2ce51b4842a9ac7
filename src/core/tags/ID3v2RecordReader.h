#pragma once
// Reads a record's fields straight from the frames of a plain tag, the
// normaliser's output, without building TagLib's frames: the folder listing's
// read path. It gives what TagLib with ID3v2FrameFactory reads from the same
// frames, to the byte (the tag engine's own read, ReadID3v2TagByTagLib, is
// held equal to it by the tests):
//
// - the ids: ID3v2.2 ids, and ID3v2.3 ids ending in a zero byte, by their
//   ID3v2.3 form ("TT2" is TIT2, "COM" is COMM); "PIC" keeps its own layout;
// - text frames: trailing zero bytes dropped, strings split at terminators
//   (two zero bytes at even offsets for UTF-16), empty strings dropped, the
//   rest joined with "/"; each string ends at its first zero character;
// - COMM: a description and a text only when a terminator stands between
//   them, else both empty;
// - APIC and PIC: picture data behind the MIME type or image format, the
//   picture type and the description, TagLib's way of skipping fields that
//   lack a terminator included.

#include "model/Records.h"
#include "tags/ID3v2Normaliser.h"

#include <QString>

class ID3v2RecordReader : public ID3v2Normaliser::FrameVisitor {
public:
    // `version`: the tag's major version, 2 to 4.
    explicit ID3v2RecordReader(int version) : m_version(version) {}

    // The frames a record is read from, by the id as stored: the filter the
    // normaliser walks with, so that nothing else is checked or parsed.
    static bool IsRecordFrame(const char* id, int version);

    void Frame(const char* header, const char* data, unsigned int size) override;

    // Sets title, artist, album, year, comment, track and genre of `record`.
    void FillFields(structID3v2x& record) const;
    // Whether a USLT frame was read; whether an APIC (or PIC) frame holds
    // picture data.
    bool HasLyricsFrame() const { return m_hasLyrics; }
    bool HasPicture() const { return m_hasPicture; }

private:
    enum Field { title, leadArtist, band, conductor, composer, album, year, track, genre, fieldCount };
    static constexpr Field kArtists[] = {leadArtist, band, conductor, composer};

    enum class Kind { text, yearV23, yearV24, comment, lyrics, picture };
    struct RecordFrame {
        const char* shortId;  // ID3v2.2, and ID3v2.3 with a zero fourth byte; null when there is none
        const char* id;
        Kind kind;
        Field field;  // of a text
    };
    static const RecordFrame* Find(const char* id, int version);

    void ReadText(Field field, const char* data, unsigned int size);
    void ReadComment(const char* data, unsigned int size);

    const int m_version;
    QString m_text[fieldCount];
    bool m_seen[fieldCount] = {};
    // The first COMM frame without a description, with another one, with "ID3v1 Comment".
    QString m_undescribedComment, m_describedComment, m_id3v1Comment;
    bool m_hasUndescribed = false, m_hasDescribed = false, m_hasID3v1 = false;
    bool m_hasLyrics = false;
    bool m_hasPicture = false;
};
