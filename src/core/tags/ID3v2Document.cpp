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
    if (m_state != State::tag)
        m_tag = std::make_unique<TagLib::ID3v2::Tag>();
    return m_state;
}

ID3v2Document::State ID3v2Document::Parse(const CReadOnlyFile& file, ID3v2Normaliser::FrameFilter keep)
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
    ByteVector bytes(unsigned(std::min(tagSize + footerSize, file.Size())));
    if (file.ReadAt(0, bytes.data(), bytes.size()) != bytes.size())
        return State::unreadable;  // the file shrank since it was opened
    const bool hasFooter = footerSize && bytes.size() == tagSize + footerSize
                        && std::as_const(bytes).mid(unsigned(tagSize), 3) == "3DI";
    m_tagEnd = tagSize + (hasFooter ? footerSize : 0);
    bytes.resize(unsigned(tagSize));
    m_version = header.version;
    if (!ID3v2Normaliser::Normalise(bytes, m_rewritable, keep))
        return State::unreadable;
    m_stream = std::make_unique<TagLib::ByteVectorStream>(bytes);
    m_file = std::make_unique<StreamFile>(m_stream.get());
    m_tag = std::make_unique<TagLib::ID3v2::Tag>(m_file.get(), 0, &ID3v2FrameFactory::Instance());
    return State::tag;
}

void ID3v2Document::LoadForWriting(const QString& path)
{
    MakeFileWritable(path);
    const CReadOnlyFile file(path);
    if (Load(file) == State::unreadable)
        throw ID3v2Error(ID3v2Error::Reason::unreadableTag, path);
    if (!m_rewritable)
        throw ID3v2Error(ID3v2Error::Reason::groupedOrEncryptedFrames, path);
    m_path = path;
    m_fileSize = file.Size();
}

void ID3v2Document::RemoveFrames(const char* id, const FrameTest& matches)
{
    // A copy: removing a frame changes the tag's own list.
    const TagLib::ID3v2::FrameList frames = m_tag->frameList(id);
    for (Frame* frame : frames) {
        if (!matches || matches(*frame)) {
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
    if (m_state == State::tag && frames.size() <= space)
        OverwriteInPlace(m_path, 0, TagBytes(frames, space));
    else
        RewriteFile(m_path, TagBytes(frames, frames.size() + kPadding), m_tagEnd, m_fileSize, {});
}

// The frames as TagLib renders them, minus what its own render adds: no
// conversion of frames to another version and no padding.
QByteArray ID3v2Document::RenderFrames() const
{
    const ByteVector genreId(ID3v2FrameFactory::kGenreFrameId, 4);
    QByteArray out;
    for (Frame* frame : m_tag->frameList()) {
        ID3v2FrameAccess::Header* header = ID3v2FrameAccess::HeaderOf(*frame);
        header->setVersion(unsigned(WriteVersion()));
        // A ID3v2.2 frame without a ID3v2.3 form, or one marked to be dropped
        // when the tag changes, is left out, as TagLib's render does.
        if (frame->frameID().size() != 4 || header->tagAlterPreservation())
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
