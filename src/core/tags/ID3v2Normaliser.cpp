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

// The text encodings a text, comment or lyrics frame names in its first byte.
constexpr char kLatin1 = 0;
constexpr char kUtf16 = 1;    // with a byte-order mark (read as little-endian without one)
constexpr char kUtf16BE = 2;  // ID3v2.4
constexpr char kUtf8 = 3;     // ID3v2.4

bool IsValidUtf8(const char* p, const char* end)
{
    while (p < end) {
        const quint8 lead = quint8(*p);
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        quint32 point = 0;
        quint32 least = 0;
        if ((lead & 0xe0) == 0xc0) {
            extra = 1, point = lead & 0x1f, least = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2, point = lead & 0x0f, least = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3, point = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            const quint8 next = quint8(p[i]);
            if ((next & 0xc0) != 0x80)
                return false;
            point = point << 6 | (next & 0x3f);
        }
        if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
            return false;
        p += extra + 1;
    }
    return true;
}

// Whether the UTF-16 strings from `start` on decode: whole code units, every
// surrogate paired, no byte-order mark shifted by a byte. Strings end at a
// zero unit; in encoding 1 each may start with its own byte-order mark. One
// zero byte left at the very end is a stray terminator byte, not half a
// character.
bool IsValidUtf16(const ByteVector& data, unsigned int start, char encoding)
{
    const bool bigEndianByDefault = encoding == kUtf16BE;
    bool bigEndian = bigEndianByDefault;
    bool atStringStart = true;
    bool highSurrogate = false;
    unsigned int at = start;
    for (; at + 1 < data.size(); at += 2) {
        const quint8 a = quint8(data[at]);
        const quint8 b = quint8(data[at + 1]);
        if (a == 0 && b == 0) {
            if (highSurrogate)
                return false;
            bigEndian = bigEndianByDefault;
            atStringStart = true;
            continue;
        }
        if (atStringStart && encoding == kUtf16) {
            if ((a == 0xff && b == 0xfe) || (a == 0xfe && b == 0xff)) {
                bigEndian = a == 0xfe;
                atStringStart = false;
                continue;
            }
            // A byte-order mark one byte into the string: the text is shifted by a byte.
            if (at + 2 < data.size() && ((b == 0xff && quint8(data[at + 2]) == 0xfe)
                                         || (b == 0xfe && quint8(data[at + 2]) == 0xff)))
                return false;
        }
        atStringStart = false;
        const quint16 unit = bigEndian ? quint16(a << 8 | b) : quint16(b << 8 | a);
        const bool high = unit >= 0xd800 && unit <= 0xdbff;
        const bool low = unit >= 0xdc00 && unit <= 0xdfff;
        if (low != highSurrogate)
            return false;
        highSurrogate = high;
    }
    return !highSurrogate && (at == data.size() || data[at] == 0);
}

// Whether a frame's strings, from `start` on behind the encoding byte, are
// text the frame holds: an encoding the tag version has, and bytes that
// decode in it.
bool HoldsText(const ByteVector& data, unsigned int start, int version)
{
    if (data.isEmpty())
        return true;
    const char encoding = data[0];
    switch (encoding) {
    case kLatin1:
        return true;
    case kUtf16:
        return IsValidUtf16(data, start, encoding);
    case kUtf16BE:
        return version == 4 && IsValidUtf16(data, start, encoding);
    case kUtf8:
        return version == 4 && (data.size() <= start || IsValidUtf8(data.data() + start, data.data() + data.size()));
    default:
        return false;
    }
}

// Walks the frames of one tag body and makes each plain.
class FrameNormaliser {
public:
    enum class Result { unchanged, changed, damaged, unreadable };

    FrameNormaliser(int version, bool allUnsynchronised, ID3v2Normaliser::FrameFilter keep)
        : m_version(version), m_allUnsynchronised(allUnsynchronised), m_headerSize(version == 2 ? 6 : 10),
          m_keep(keep)
    {
    }

    // Replaces `body` by its plain frames when any frame needed a change;
    // padding and any bytes that are no frame are then left out. A damaged
    // frame ends the walk: the frames before it stay.
    Result Run(ByteVector& body, bool& rewritable)
    {
        const ByteVector& in = body;
        const unsigned int end = in.size();
        const unsigned int headerSize = unsigned(m_headerSize);
        ByteVector out;
        bool rebuilding = false;
        bool damaged = false;
        for (unsigned int pos = 0; end - pos >= headerSize;) {
            const char* header = in.data() + pos;
            if (header[0] == 0 || !HasFrameId(header))
                break;  // padding, or bytes that are no frame: TagLib stops here too
            bool sizeRepaired = false;
            const unsigned int size = FrameSize(in, pos, sizeRepaired);
            ByteVector data;
            Outcome outcome = Outcome::damaged;  // a frame cut off by the end of the tag
            if (size <= end - pos - headerSize) {
                data = in.mid(pos + headerSize, size);
                outcome = size == 0 ? Outcome::drop : MakePlain(header, data, rewritable);
            }
            if (outcome == Outcome::unreadable)
                return Result::unreadable;
            if (outcome == Outcome::damaged) {
                if (!rebuilding)
                    out = in.mid(0, pos);
                rebuilding = damaged = true;
                break;
            }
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
        return damaged ? Result::damaged : Result::changed;
    }

private:
    // unreadable: over a cap, the whole tag is refused; damaged: this frame
    // and those behind it are left out.
    enum class Outcome { keep, rewrite, drop, damaged, unreadable };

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
        if (outcome == Outcome::drop || outcome == Outcome::damaged || outcome == Outcome::unreadable)
            return outcome;
        // Text the frame does not hold is never shown: a reader does not get
        // the frame. A writer keeps it as stored, to write it back so.
        if (!HoldsText(header, data))
            return m_keep ? Outcome::drop : outcome;
        return AddMarks(header, data) ? Outcome::rewrite : outcome;
    }

    // COMM and USLT (COM and ULT in ID3v2.2, or in a ID3v2.3 id ending in a
    // zero byte): an encoding byte, a language, then strings.
    bool IsDescribedText(const char* id) const
    {
        if (m_version == 2 || id[3] == 0)
            return std::memcmp(id, "COM", 3) == 0 || std::memcmp(id, "ULT", 3) == 0;
        return std::memcmp(id, "COMM", 4) == 0 || std::memcmp(id, "USLT", 4) == 0;
    }

    bool HoldsText(const char* id, const ByteVector& data) const
    {
        if (id[0] == 'T')
            return ::HoldsText(data, 1, m_version);
        return !IsDescribedText(id) || ::HoldsText(data, 4, m_version);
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
                return Outcome::damaged;
            inflatedSize = data.toUInt(0U);
            data = data.mid(4);
        }
        if (format & kV3Grouped) {
            if (data.isEmpty())
                return Outcome::damaged;
            rewritable = false;
            data = data.mid(1);
        }
        return (format & kV3Compressed) ? Inflate(data, inflatedSize) : Outcome::rewrite;
    }

    Outcome UnwrapV4(quint8 format, ByteVector& data, bool& rewritable)
    {
        constexpr quint8 known = kV4Grouped | kV4Compressed | kV4Encrypted | kV4Unsynchronised | kV4DataLength;
        if (!(format & known) && !m_allUnsynchronised)
            return Outcome::keep;
        if (format & kV4Grouped) {
            if (data.isEmpty())
                return Outcome::damaged;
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
                return Outcome::damaged;
            dataLength = Synchsafe(std::as_const(data).data());
            data = data.mid(4);
        }
        if ((format & kV4Unsynchronised) || m_allUnsynchronised)
            data = SynchData::decode(data);
        if (!(format & kV4Compressed))
            return Outcome::rewrite;
        return (format & kV4DataLength) ? Inflate(data, dataLength) : Outcome::damaged;
    }

    bool AddMarks(const char* header, ByteVector& data) const
    {
        if (header[0] == 'T')
            return AddByteOrderMarks(data, 1, 0);
        // Language, then a description and a text.
        return IsDescribedText(header) && AddByteOrderMarks(data, 4, 2);
    }

    // Inflates `data` into at most `size` bytes, the size the frame declares.
    // A size beyond what is left of the tag's budget, before any work is
    // done, and a stream that holds more than its size are over the caps: the
    // tag is unreadable. A broken stream is a damaged frame.
    Outcome Inflate(ByteVector& data, quint32 size)
    {
        if (size > m_inflateBudget)
            return Outcome::unreadable;
        if (size == 0)
            return Outcome::damaged;
        m_inflateBudget -= size;
        ByteVector out(size);
        z_stream stream {};
        if (inflateInit(&stream) != Z_OK)
            return Outcome::unreadable;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(std::as_const(data).data()));
        stream.avail_in = data.size();
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = size;
        const int result = inflate(&stream, Z_FINISH);
        const unsigned int produced = size - stream.avail_out;
        inflateEnd(&stream);
        if (result != Z_STREAM_END)
            return stream.avail_out == 0 ? Outcome::unreadable : Outcome::damaged;
        data = out.resize(produced);
        return Outcome::rewrite;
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

ID3v2Normaliser::Result ID3v2Normaliser::Normalise(ByteVector& tag, bool& rewritable, FrameFilter keep)
{
    rewritable = true;
    const int version = std::as_const(tag)[3];
    const quint8 flags = quint8(std::as_const(tag)[5]);
    if (version == 2 && (flags & kExtendedHeader))
        return Result::unreadable;  // a compressed ID3v2.2 tag: no compression scheme was ever defined
    ByteVector body = tag.mid(ID3v2Header::kSize);
    if (version < 4 && (flags & kUnsynchronised))
        body = SynchData::decode(body);
    if (version > 2 && (flags & kExtendedHeader) && !CutExtendedHeader(version, body))
        return Result::unreadable;
    FrameNormaliser frames(version, version == 4 && (flags & kUnsynchronised), keep);
    const FrameNormaliser::Result result = frames.Run(body, rewritable);
    if (result == FrameNormaliser::Result::unreadable)
        return Result::unreadable;
    const Result outcome = result == FrameNormaliser::Result::damaged ? Result::damaged : Result::readable;
    if (flags == 0 && result == FrameNormaliser::Result::unchanged)
        return outcome;
    // A fresh header without flags: no unsynchronisation, extended header or footer is left.
    ByteVector plain = tag.mid(0, ID3v2Header::kSize);
    plain[5] = 0;
    std::memcpy(plain.data() + 6, SynchData::fromUInt(body.size()).data(), 4);
    tag = plain.append(body);
    return outcome;
}
