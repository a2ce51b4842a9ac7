#include "tags/ID3v2Normaliser.h"

#include <taglib/id3v2synchdata.h>

#include <zlib.h>

#include <cstring>
#include <utility>
#include <vector>

using TagLib::ByteVector;
namespace SynchData = TagLib::ID3v2::SynchData;

namespace {

// Tag header flags.
constexpr quint8 kUnsynchronised = 0x80;
constexpr quint8 kExtendedHeader = 0x40;  // ID3v2.2: the tag is compressed

// Frame format flags.
constexpr quint8 kV3Compressed = 0x80;
constexpr quint8 kV3Encrypted = 0x40;
constexpr quint8 kV3Grouped = 0x20;
constexpr quint8 kV4Grouped = 0x40;
constexpr quint8 kV4Compressed = 0x08;
constexpr quint8 kV4Encrypted = 0x04;
constexpr quint8 kV4Unsynchronised = 0x02;
constexpr quint8 kV4DataLength = 0x01;

quint32 Synchsafe(const char* p)
{
    return quint32(p[0] & 0x7f) << 21 | quint32(p[1] & 0x7f) << 14 | quint32(p[2] & 0x7f) << 7
         | quint32(p[3] & 0x7f);
}

bool IsIdChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// TagLib's test for the frame that should follow a ID3v2.4 frame.
bool IsV4FrameId(const ByteVector& id)
{
    return id.size() == 4 && IsIdChar(id[0]) && IsIdChar(id[1]) && IsIdChar(id[2]) && IsIdChar(id[3]);
}

bool StartsWithByteOrderMark(const ByteVector& data, unsigned int at)
{
    return at + 1 < data.size()
        && ((data[at] == '\xff' && data[at + 1] == '\xfe') || (data[at] == '\xfe' && data[at + 1] == '\xff'));
}

// A string frame with text encoding 1 (UTF-16 with a byte-order mark) whose
// strings lack that mark: TagLib reads them as empty, other readers as
// little-endian. Inserts the little-endian mark before each non-empty string
// from `start` on (at most `maxStrings`, the last taking the rest). Returns
// whether it inserted any.
bool AddByteOrderMarks(ByteVector& data, unsigned int start, int maxStrings)
{
    const ByteVector& in = data;
    if (in.size() <= start || in[0] != 1)
        return false;
    std::vector<unsigned int> missing;
    unsigned int at = start;
    for (int string = 1; at < in.size(); ++string) {
        unsigned int stop = in.size();
        if (maxStrings == 0 || string < maxStrings) {
            for (unsigned int i = at; i + 1 < in.size(); i += 2) {
                if (in[i] == 0 && in[i + 1] == 0) {
                    stop = i;
                    break;
                }
            }
        }
        if (stop > at && !StartsWithByteOrderMark(in, at))
            missing.push_back(at);
        at = stop + 2;
    }
    if (missing.empty())
        return false;
    ByteVector fixed;
    unsigned int from = 0;
    for (unsigned int insertAt : missing) {
        fixed.append(in.mid(from, insertAt - from));
        fixed.append(ByteVector("\xff\xfe", 2));
        from = insertAt;
    }
    fixed.append(in.mid(from));
    data = fixed;
    return true;
}

// Walks the frames of one tag body and makes each plain.
class FrameNormaliser {
public:
    enum class Result { unchanged, changed, unreadable };

    FrameNormaliser(int version, bool allUnsynchronised, ID3v2Normaliser::FrameFilter keep)
        : m_version(version), m_allUnsynchronised(allUnsynchronised), m_headerSize(version == 2 ? 6 : 10),
          m_keep(keep)
    {
    }

    // Replaces `body` by its plain frames when any frame needed a change;
    // padding and any bytes that are no frame are then left out.
    Result Run(ByteVector& body, bool& rewritable)
    {
        const ByteVector& in = body;
        const unsigned int end = in.size();
        const unsigned int headerSize = unsigned(m_headerSize);
        ByteVector out;
        bool rebuilding = false;
        for (unsigned int pos = 0; end - pos >= headerSize;) {
            const char* header = in.data() + pos;
            if (header[0] == 0 || !HasFrameId(header))
                break;  // padding, or bytes that are no frame: TagLib stops here too
            bool sizeRepaired = false;
            const unsigned int size = FrameSize(in, pos, sizeRepaired);
            if (size > end - pos - headerSize)
                return Result::unreadable;  // a frame cut off by the end of the tag
            ByteVector data = in.mid(pos + headerSize, size);
            Outcome outcome = size == 0 ? Outcome::drop : MakePlain(header, data, rewritable);
            if (outcome == Outcome::unreadable)
                return Result::unreadable;
            if (outcome == Outcome::keep && sizeRepaired)
                outcome = Outcome::rewrite;
            if (m_keep && !m_keep(header, m_version))
                outcome = Outcome::drop;
            if (outcome != Outcome::keep && !rebuilding) {
                out = in.mid(0, pos);
                rebuilding = true;
            }
            if (rebuilding && outcome == Outcome::keep)
                out.append(in.mid(pos, headerSize + size));
            else if (outcome == Outcome::rewrite)
                out.append(FrameHeader(header, data.size())).append(data);
            pos += headerSize + size;
        }
        if (!rebuilding)
            return Result::unchanged;
        body = out;
        return Result::changed;
    }

private:
    enum class Outcome { keep, rewrite, drop, unreadable };

    bool HasFrameId(const char* id) const
    {
        if (!IsIdChar(id[0]) || !IsIdChar(id[1]) || !IsIdChar(id[2]))
            return false;
        // TagLib reads a ID3v2.3 id ending in a zero byte as a ID3v2.2 id (iTunes writes those).
        return m_version == 2 || IsIdChar(id[3]) || (m_version == 3 && id[3] == 0);
    }

    unsigned int FrameSize(const ByteVector& in, unsigned int pos, bool& repaired) const
    {
        const char* header = in.data() + pos;
        if (m_version == 2)
            return in.toUInt(pos + 3, 3U);
        if (m_version == 3)
            return in.toUInt(pos + 4);
        // As TagLib reads it, so that both see the same frames: a size field
        // that is no synchsafe integer, or that points to no next frame while
        // the plain integer does, is taken as a plain integer (iTunes writes
        // those). Such a frame is rewritten with a proper size.
        const ByteVector frame = in.mid(pos);
        unsigned int size = SynchData::toUInt(frame.mid(4, 4));
        if (size > 127 && !IsV4FrameId(frame.mid(size + 10, 4))) {
            const unsigned int plain = frame.toUInt(4U);
            if (IsV4FrameId(frame.mid(plain + 10, 4)))
                size = plain;
        }
        repaired = size != Synchsafe(header + 4) || (header[4] | header[5] | header[6] | header[7]) & 0x80;
        return size;
    }

    ByteVector FrameHeader(const char* original, unsigned int size) const
    {
        ByteVector header(original, unsigned(m_headerSize));
        if (m_version == 2) {
            header[3] = char(size >> 16);
            header[4] = char(size >> 8);
            header[5] = char(size);
            return header;
        }
        const ByteVector sizeField = m_version == 3 ? ByteVector::fromUInt(size) : SynchData::fromUInt(size);
        std::memcpy(header.data() + 4, sizeField.data(), 4);
        header[9] = 0;
        return header;
    }

    Outcome MakePlain(const char* header, ByteVector& data, bool& rewritable)
    {
        Outcome outcome = Outcome::keep;
        if (m_version == 3)
            outcome = UnwrapV3(quint8(header[9]), data, rewritable);
        else if (m_version == 4)
            outcome = UnwrapV4(quint8(header[9]), data, rewritable);
        if (outcome == Outcome::drop || outcome == Outcome::unreadable)
            return outcome;
        return AddMarks(header, data) ? Outcome::rewrite : outcome;
    }

    // Grouped frames lose their group byte, compressed frames are inflated,
    // encrypted frames are left out: none of those can be written back.
    Outcome UnwrapV3(quint8 format, ByteVector& data, bool& rewritable)
    {
        if (!(format & (kV3Compressed | kV3Encrypted | kV3Grouped)))
            return Outcome::keep;
        if (format & kV3Encrypted) {
            rewritable = false;
            return Outcome::drop;
        }
        quint32 inflatedSize = 0;
        if (format & kV3Compressed) {
            if (data.size() < 4)
                return Outcome::unreadable;
            inflatedSize = data.toUInt(0U);
            data = data.mid(4);
        }
        if (format & kV3Grouped) {
            if (data.isEmpty())
                return Outcome::unreadable;
            rewritable = false;
            data = data.mid(1);
        }
        if ((format & kV3Compressed) && !Inflate(data, inflatedSize))
            return Outcome::unreadable;
        return Outcome::rewrite;
    }

    Outcome UnwrapV4(quint8 format, ByteVector& data, bool& rewritable)
    {
        constexpr quint8 known = kV4Grouped | kV4Compressed | kV4Encrypted | kV4Unsynchronised | kV4DataLength;
        if (!(format & known) && !m_allUnsynchronised)
            return Outcome::keep;
        if (format & kV4Grouped) {
            if (data.isEmpty())
                return Outcome::unreadable;
            rewritable = false;
            data = data.mid(1);
        }
        if (format & kV4Encrypted) {
            rewritable = false;
            return Outcome::drop;
        }
        quint32 dataLength = 0;
        if (format & kV4DataLength) {
            if (data.size() < 4)
                return Outcome::unreadable;
            dataLength = Synchsafe(std::as_const(data).data());
            data = data.mid(4);
        }
        if ((format & kV4Unsynchronised) || m_allUnsynchronised)
            data = SynchData::decode(data);
        if ((format & kV4Compressed) && (!(format & kV4DataLength) || !Inflate(data, dataLength)))
            return Outcome::unreadable;
        return Outcome::rewrite;
    }

    bool AddMarks(const char* header, ByteVector& data) const
    {
        if (header[0] == 'T')
            return AddByteOrderMarks(data, 1, 0);
        const bool lyricsOrComment = m_version == 2
            ? std::memcmp(header, "COM", 3) == 0 || std::memcmp(header, "ULT", 3) == 0
            : std::memcmp(header, "COMM", 4) == 0 || std::memcmp(header, "USLT", 4) == 0;
        // Language, then a description and a text.
        return lyricsOrComment && AddByteOrderMarks(data, 4, 2);
    }

    // Inflates `data` into at most `size` bytes, the size the frame declares.
    // A stream that holds more, or that is broken, fails; so does a size
    // beyond what is left of the tag's budget, before any work is done.
    bool Inflate(ByteVector& data, quint32 size)
    {
        if (size == 0 || size > m_inflateBudget)
            return false;
        m_inflateBudget -= size;
        ByteVector out(size);
        z_stream stream {};
        if (inflateInit(&stream) != Z_OK)
            return false;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(std::as_const(data).data()));
        stream.avail_in = data.size();
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = size;
        const int result = inflate(&stream, Z_FINISH);
        const unsigned int produced = size - stream.avail_out;
        inflateEnd(&stream);
        if (result != Z_STREAM_END)
            return false;
        data = out.resize(produced);
        return true;
    }

    const int m_version;
    const bool m_allUnsynchronised;
    const int m_headerSize;
    const ID3v2Normaliser::FrameFilter m_keep;
    quint32 m_inflateBudget = ID3v2Normaliser::kMaxTagBytes;
};

// The extended header sits between the tag header and the first frame.
bool CutExtendedHeader(int version, ByteVector& body)
{
    if (body.size() < 4)
        return false;
    // ID3v2.3 counts the bytes after the size field, ID3v2.4 the whole header.
    const quint64 size = version == 3 ? quint64(body.toUInt(0U)) + 4 : Synchsafe(std::as_const(body).data());
    if ((version == 4 && size < 6) || size > body.size())
        return false;
    body = body.mid(unsigned(size));
    return true;
}

}  // namespace

ID3v2Normaliser::HeaderKind ID3v2Normaliser::ParseHeader(const char* bytes, qint64 count, ID3v2Header& header)
{
    if (count < 3 || std::memcmp(bytes, "ID3", 3) != 0)
        return HeaderKind::none;
    if (count < ID3v2Header::kSize)
        return HeaderKind::invalid;
    header.version = quint8(bytes[3]);
    if (header.version < 2 || header.version > 4 || quint8(bytes[4]) == 0xff)
        return HeaderKind::invalid;
    if ((bytes[6] | bytes[7] | bytes[8] | bytes[9]) & 0x80)
        return HeaderKind::invalid;
    header.flags = quint8(bytes[5]);
    header.size = Synchsafe(bytes + 6);
    return HeaderKind::valid;
}

bool ID3v2Normaliser::Normalise(ByteVector& tag, bool& rewritable, FrameFilter keep)
{
    rewritable = true;
    const int version = std::as_const(tag)[3];
    const quint8 flags = quint8(std::as_const(tag)[5]);
    if (version == 2 && (flags & kExtendedHeader))
        return false;  // a compressed ID3v2.2 tag: no compression scheme was ever defined
    ByteVector body = tag.mid(ID3v2Header::kSize);
    if (version < 4 && (flags & kUnsynchronised))
        body = SynchData::decode(body);
    if (version > 2 && (flags & kExtendedHeader) && !CutExtendedHeader(version, body))
        return false;
    FrameNormaliser frames(version, version == 4 && (flags & kUnsynchronised), keep);
    const FrameNormaliser::Result result = frames.Run(body, rewritable);
    if (result == FrameNormaliser::Result::unreadable)
        return false;
    if (flags == 0 && result == FrameNormaliser::Result::unchanged)
        return true;
    // A fresh header without flags: no unsynchronisation, extended header or footer is left.
    ByteVector plain = tag.mid(0, ID3v2Header::kSize);
    plain[5] = 0;
    std::memcpy(plain.data() + 6, SynchData::fromUInt(body.size()).data(), 4);
    tag = plain.append(body);
    return true;
}
