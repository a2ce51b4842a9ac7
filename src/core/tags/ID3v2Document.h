#pragma once
// One file's ID3v2 tag as a TagLib tag over our own file I/O. Load reads the
// tag bytes with one read, normalises them and lets TagLib parse them from
// memory; Save writes the frames in place when they fit the old tag's space,
// otherwise rewrites the file through a temporary one. Padding, version and
// the bytes of each frame are ours to decide, not TagLib's:
//
// - a tag keeps its version (2.3 stays 2.3, 2.4 stays 2.4); a ID3v2.2 tag and
//   a new tag are written as ID3v2.3;
// - a frame that was read and is kept goes back with its bytes as they were
//   after normalisation, flags included: TagLib misreads some frames (WFED
//   written as a URL frame, text in an unknown encoding) and renders no frame
//   flags. Only added frames are rendered, and the frames of a ID3v2.2 tag,
//   which change form in ID3v2.3;
// - a frame whose tag-alter flag asks for it is dropped once the tag changes;
// - a tag that grows is written with kPadding bytes of padding.

#include "model/CReadOnlyFile.h"
#include "tags/ID3v2Normaliser.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace TagLib {
class ByteVector;
class ByteVectorStream;
class File;
namespace ID3v2 {
class Frame;
class Tag;
}  // namespace ID3v2
}  // namespace TagLib

class ID3v2Document {
public:
    enum class State {
        noTag,       // the file does not start with "ID3"
        tag,         // a tag was read
        damaged,     // the frames before a damaged frame were read; the tag is never rewritten
        unreadable,  // "ID3" starts a tag that is damaged, over the size caps or cut off by the end of the file
    };

    static constexpr int kPadding = 1024;

    ID3v2Document();
    ~ID3v2Document();
    ID3v2Document(const ID3v2Document&) = delete;
    ID3v2Document& operator=(const ID3v2Document&) = delete;

    // Reads the tag at the start of `file`. Throws FileError when the file
    // cannot be read; a damaged tag only sets the state. With
    // `keep`, only the frames it accepts are parsed (for reading; a document
    // loaded so is never saved).
    State Load(const CReadOnlyFile& file, ID3v2Normaliser::FrameFilter keep = nullptr);

    // Makes the file writable and loads its tag for a change. Throws
    // FileError; an ID3v2Error when the tag is damaged, unreadable or holds
    // grouped or encrypted frames, which are never rewritten, or when
    // TagLib's frames do not line up with the stored ones.
    void LoadForWriting(const QString& path);

    // Reads the header and the tag bytes it declares at the start of `file`
    // into `bytes`, and where the audio starts (behind a footer) into
    // `tagEnd`: `tag` when they are there, `noTag` or `unreadable` when not.
    // Throws FileError.
    static State ReadTag(const CReadOnlyFile& file, TagLib::ByteVector& bytes, qint64& tagEnd);

    // Throws the ID3v2Error of a damaged or unreadable tag of the file `path`.
    static void RefuseDamage(State state, const QString& path);

    // The version the tag is written in: 4 for a ID3v2.4 tag, else 3.
    int WriteVersion() const { return m_version == 4 ? 4 : 3; }
    // The frame of the year: TYER, or TDRC in a ID3v2.4 tag.
    const char* YearFrameId() const { return WriteVersion() == 4 ? "TDRC" : "TYER"; }

    // The frames, in tag order; an empty tag when the file has none.
    const TagLib::ID3v2::Tag& Tag() const { return *m_tag; }

    // Removes the frames with `id` (all of them, or those `matches` accepts).
    using FrameTest = std::function<bool(const TagLib::ID3v2::Frame&)>;
    void RemoveFrames(const char* id, const FrameTest& matches = {});
    // Adds `frame` (taking it over) behind the others.
    void AddFrame(TagLib::ID3v2::Frame* frame);

    // Writes the tag to the file given to LoadForWriting when a frame was
    // removed or added. A file without a tag only gets one when the tag has
    // a frame to hold. Throws FileError (cause tagTooLarge for a tag that
    // would grow past ID3v2Normaliser::kMaxTagBytes).
    void Save();

private:
    // Where a frame that was read lies in the normalised tag bytes.
    struct StoredFrame {
        unsigned int offset;
        unsigned int size;  // header and data
    };

    State Parse(const CReadOnlyFile& file, ID3v2Normaliser::FrameFilter keep);
    bool FindStoredFrames();
    QByteArray RenderFrames() const;
    QByteArray TagBytes(const QByteArray& frames, qint64 size) const;

    State m_state = State::noTag;
    int m_version = 3;
    bool m_rewritable = true;
    bool m_changed = false;
    qint64 m_tagEnd = 0;  // where the audio starts: header, tag, footer
    QString m_path;
    qint64 m_fileSize = 0;
    std::unique_ptr<TagLib::ByteVectorStream> m_stream;
    std::unique_ptr<TagLib::File> m_file;
    std::unique_ptr<TagLib::ID3v2::Tag> m_tag;
    QHash<const TagLib::ID3v2::Frame*, StoredFrame> m_stored;  // of a document loaded for writing
};
