#include "tags/ID3v2Document.h"

#include "tags/AtomicRewrite.h"
#include "tags/FileAccess.h"
#include "tags/ID3v2Error.h"
#include "tags/ID3v2FrameFactory.h"
#include "tags/ID3v2Normaliser.h"

#include <taglib/id3v2synchdata.h>
#include <taglib/id3v2tag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tfile.h>

#include <algorithm>
#include <utility>

using TagLib::ByteVector;
using TagLib::ID3v2::Frame;

namespace {

// The least a TagLib::File must be for a ID3v2::Tag to read from a stream.
class StreamFile : public TagLib::File {
public:
    explicit StreamFile(TagLib::IOStream* stream) : File(stream) {}
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

}  // namespace

ID3v2Document::ID3v2Document() = default;
ID3v2Document::~ID3v2Document() = default;

ID3v2Document::State ID3v2Document::Load(const CReadOnlyFile& file, ID3v2Normaliser::FrameFilter keep)
{
    m_state = Parse(file, keep);
    if (m_state != State::tag && m_state != State::damaged)
        m_tag = std::make_unique<TagLib::ID3v2::Tag>();
    return m_state;
}

ID3v2Document::State ID3v2Document::ReadTag(const CReadOnlyFile& file, ByteVector& bytes, qint64& tagEnd)
{
    char head[ID3v2Header::kSize];
    ID3v2Header header;
    switch (ID3v2Normaliser::ParseHeader(head, file.ReadAt(0, head, sizeof head), header)) {
    case ID3v2Normaliser::HeaderKind::none:
        return State::noTag;
    case ID3v2Normaliser::HeaderKind::invalid:
        return State::unreadable;
    case ID3v2Normaliser::HeaderKind::valid:
        break;
    }
    const qint64 tagSize = ID3v2Header::kSize + qint64(header.size);
    if (header.size > ID3v2Normaliser::kMaxTagBytes || tagSize > file.Size())
        return State::unreadable;
    // The footer, when the flag does not lie, is read with the tag: it only
    // moves the start of the audio.
    const qint64 footerSize = header.HasFooter() ? ID3v2Header::kSize : 0;
    bytes.resize(unsigned(std::min(tagSize + footerSize, file.Size())));
    if (file.ReadAt(0, bytes.data(), bytes.size()) != bytes.size())
        return State::unreadable;  // the file shrank since it was opened
    const bool hasFooter = footerSize && bytes.size() == tagSize + footerSize
                        && std::as_const(bytes).mid(unsigned(tagSize), 3) == "3DI";
    tagEnd = tagSize + (hasFooter ? footerSize : 0);
    bytes.resize(unsigned(tagSize));
    return State::tag;
}

ID3v2Document::State ID3v2Document::Parse(const CReadOnlyFile& file, ID3v2Normaliser::FrameFilter keep)
{
    ByteVector bytes;
    const State read = ReadTag(file, bytes, m_tagEnd);
    if (read != State::tag)
        return read;
    m_version = std::as_const(bytes)[3];
    const ID3v2Normaliser::Result result = ID3v2Normaliser::Normalise(bytes, m_rewritable, keep);
    if (result == ID3v2Normaliser::Result::unreadable)
        return State::unreadable;
    m_stream = std::make_unique<TagLib::ByteVectorStream>(bytes);
    m_file = std::make_unique<StreamFile>(m_stream.get());
    m_tag = std::make_unique<TagLib::ID3v2::Tag>(m_file.get(), 0, &ID3v2FrameFactory::Instance());
    return result == ID3v2Normaliser::Result::damaged ? State::damaged : State::tag;
}

void ID3v2Document::LoadForWriting(const QString& path)
{
    MakeFileWritable(path);
    const CReadOnlyFile file(path);
    RefuseDamage(Load(file), path);
    if (!FindStoredFrames())
        throw ID3v2Error(ID3v2Error::Reason::unreadableTag, path);
    if (!m_rewritable)
        throw ID3v2Error(ID3v2Error::Reason::groupedOrEncryptedFrames, path);
    m_path = path;
    m_fileSize = file.Size();
}

// Ties each frame TagLib read to its bytes in the normalised tag. TagLib
// reads the frames one after the other from the first, each taking a header
// and the data size it reads there, so the same walk finds them. When a
// stored size is not the one TagLib took, the two do not agree about the
// tag and it is not written. The frames of a ID3v2.2 tag are all rendered
// again in their ID3v2.3 form, so none is tied.
bool ID3v2Document::FindStoredFrames()
{
    m_stored.clear();
    if (m_state != State::tag || m_version == 2)
        return true;
    const ByteVector& bytes = *m_stream->data();
    const unsigned int headerSize = Frame::headerSize(unsigned(m_version));
    unsigned int offset = ID3v2Header::kSize;
    for (const Frame* frame : m_tag->frameList()) {
        if (headerSize + frame->size() > bytes.size() - offset)
            return false;
        const unsigned int storedSize = m_version == 3
            ? bytes.toUInt(offset + 4)
            : TagLib::ID3v2::SynchData::toUInt(bytes.mid(offset + 4, 4));
        if (storedSize != frame->size())
            return false;
        m_stored.insert(frame, {offset, headerSize + frame->size()});
        offset += headerSize + frame->size();
    }
    return true;
}

void ID3v2Document::RefuseDamage(State state, const QString& path)
{
    if (state == State::unreadable)
        throw ID3v2Error(ID3v2Error::Reason::unreadableTag, path);
    if (state == State::damaged)
        throw ID3v2Error(ID3v2Error::Reason::damagedFrame, path);
}

void ID3v2Document::RemoveFrames(const char* id, const FrameTest& matches)
{
    // A copy: removing a frame changes the tag's own list.
    const TagLib::ID3v2::FrameList frames = m_tag->frameList(id);
    for (Frame* frame : frames) {
        if (!matches || matches(*frame)) {
            m_stored.remove(frame);  // TagLib deletes it, and a new frame may get its address
            m_tag->removeFrame(frame);
            m_changed = true;
        }
    }
}

void ID3v2Document::AddFrame(Frame* frame)
{
    m_tag->addFrame(frame);
    m_changed = true;
}

void ID3v2Document::Save()
{
    if (!m_changed)
        return;
    const QByteArray frames = RenderFrames();
    if (m_state == State::noTag && frames.isEmpty())
        return;
    const qint64 space = m_tagEnd - ID3v2Header::kSize;
    if (m_state == State::tag && frames.size() <= space) {
        OverwriteInPlace(m_path, 0, TagBytes(frames, space));
        return;
    }
    // A tag larger than the readers read would be lost to them.
    if (frames.size() + kPadding > ID3v2Normaliser::kMaxTagBytes)
        throw FileError(FileCause::tagTooLarge, m_path);
    RewriteFile(m_path, TagBytes(frames, frames.size() + kPadding), m_tagEnd, m_fileSize, {});
}

// The frames that were read, with their stored bytes, and the added ones as
// TagLib renders them, minus what its own render adds: no conversion of
// frames to another version and no padding.
QByteArray ID3v2Document::RenderFrames() const
{
    const ByteVector genreId(ID3v2FrameFactory::kGenreFrameId, 4);
    QByteArray out;
    for (Frame* frame : m_tag->frameList()) {
        ID3v2FrameAccess::Header* header = ID3v2FrameAccess::HeaderOf(*frame);
        // A frame that asks to be dropped once the tag changes, or a ID3v2.2
        // frame without a ID3v2.3 form (the factory marks those so), is left
        // out, as TagLib's render does.
        if (header->tagAlterPreservation())
            continue;
        const auto stored = m_stored.constFind(frame);
        if (stored != m_stored.cend()) {
            const ByteVector& bytes = *m_stream->data();
            out.append(bytes.data() + stored->offset, stored->size);
            continue;
        }
        header->setVersion(unsigned(WriteVersion()));
        if (frame->frameID().size() != 4)
            continue;
        const ByteVector bytes = frame->render();
        if (bytes.size() <= Frame::headerSize(unsigned(WriteVersion())))
            continue;
        const qsizetype at = out.size();
        out.append(bytes.data(), bytes.size());
        if (frame->frameID() == genreId)
            out.replace(at, 4, "TCON", 4);
    }
    return out;
}

QByteArray ID3v2Document::TagBytes(const QByteArray& frames, qint64 size) const
{
    QByteArray bytes;
    bytes.reserve(ID3v2Header::kSize + size);
    bytes.append("ID3", 3).append(char(WriteVersion())).append(2, '\0');
    const ByteVector sizeField = TagLib::ID3v2::SynchData::fromUInt(unsigned(size));
    bytes.append(sizeField.data(), 4).append(frames).append(size - frames.size(), '\0');
    return bytes;
}
