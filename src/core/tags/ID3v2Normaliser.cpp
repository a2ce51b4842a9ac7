#include "tags/ID3v2Normaliser.h"

#include "tags/Utf8.h"

#include <taglib/id3v2synchdata.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>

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

bool IsByteOrderMark(const char* at)
{
    return (at[0] == '\xff' && at[1] == '\xfe') || (at[0] == '\xfe' && at[1] == '\xff');
}

// Calls `unmarked(at, mark)` for each non-empty UTF-16 string of a string
// frame with text encoding 1 (with a byte-order mark) that lacks its mark,
// from `start` on (at most `maxStrings`, the last taking the rest; 0: no
// limit). `mark` is the one it is read with: the mark of the frame's first
// string, as TagLib reads the later strings of a text frame, else the
// little-endian one, as other readers do (TagLib reads such a string as empty).
template <typename Unmarked>
void FindUnmarkedStrings(const char* data, unsigned int size, unsigned int start, int maxStrings, Unmarked unmarked)
{
    if (size <= start || data[0] != 1)
        return;
    const char* mark = "\xff\xfe";
    unsigned int at = start;
    for (int string = 1; at < size; ++string) {
        unsigned int stop = size;
        if (maxStrings == 0 || string < maxStrings) {
            for (unsigned int i = at; i + 1 < size; i += 2) {
                if (data[i] == 0 && data[i + 1] == 0) {
                    stop = i;
                    break;
                }
            }
        }
        const bool marked = at + 1 < size && IsByteOrderMark(data + at);
        if (marked && string == 1)
            mark = data + at;
        else if (stop > at && !marked)
            unmarked(at, mark);
        at = stop + 2;
    }
}

bool HasUnmarkedStrings(const char* data, unsigned int size, unsigned int start, int maxStrings)
{
    bool found = false;
    FindUnmarkedStrings(data, size, start, maxStrings, [&found](unsigned int, const char*) { found = true; });
    return found;
}

// Inserts its mark before each string FindUnmarkedStrings finds.
void AddByteOrderMarks(ByteVector& data, unsigned int start, int maxStrings)
{
    const ByteVector& in = data;
    ByteVector fixed;
    unsigned int from = 0;
    FindUnmarkedStrings(in.data(), in.size(), start, maxStrings, [&](unsigned int insertAt, const char* mark) {
        fixed.append(in.mid(from, insertAt - from));
        fixed.append(ByteVector(mark, 2));
        from = insertAt;
    });
    fixed.append(in.mid(from));
    data = fixed;
}

// The text encodings a text, comment or lyrics frame names in its first byte.
constexpr char kLatin1 = 0;
constexpr char kUtf16 = 1;    // with a byte-order mark (read as little-endian without one)
constexpr char kUtf16BE = 2;  // ID3v2.4, though other taggers write it in any version
constexpr char kUtf8 = 3;     // ID3v2.4, though other taggers write it in any version

// Whether the UTF-16 strings from `start` on decode: whole code units, every
// surrogate paired, no byte-order mark shifted by a byte. Strings end at a
// zero unit; in encoding 1 each may start with its own byte-order mark. One
// zero byte left at the very end is a stray terminator byte, not half a
// character.
bool IsValidUtf16(const char* data, unsigned int size, unsigned int start, char encoding)
{
    const bool bigEndianByDefault = encoding == kUtf16BE;
    bool bigEndian = bigEndianByDefault;
    bool atStringStart = true;
    bool highSurrogate = false;
    unsigned int at = start;
    for (; at + 1 < size; at += 2) {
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
            if (at + 2 < size && ((b == 0xff && quint8(data[at + 2]) == 0xfe)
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
    // A frame too short to reach `start` holds no strings to check.
    return !highSurrogate && (at >= size || data[at] == 0);
}

// Whether a frame's strings, from `start` on behind the encoding byte, are
// text the frame holds: one of the four encodings, and bytes that decode in
// it. UTF-16BE and UTF-8 count in every version: ID3v2.4 brought them, but
// many taggers write them into ID3v2.3 tags too.
bool HoldsText(const char* data, unsigned int size, unsigned int start)
{
    if (size == 0)
        return true;
    const char encoding = data[0];
    switch (encoding) {
    case kLatin1:
        return true;
    case kUtf16:
    case kUtf16BE:
        return IsValidUtf16(data, size, start, encoding);
    case kUtf8:
        return size <= start || IsValidUtf8(data + start, data + size);
    default:
        return false;
    }
}

// The data of a frame whose strings, from `start` on, hold UTF-16BE or UTF-8
// text that decodes, in encoding 1 instead: each string UTF-16 behind a
// byte-order mark, each terminator two zero bytes. A tag version without
// those encodings is written so, and TagLib renders them so too.
ByteVector ToMarkedUtf16(const char* data, unsigned int size, unsigned int start)
{
    ByteVector out(data, std::min(start, size));
    out[0] = kUtf16;
    const char* p = data + std::min(start, size);
    const char* const end = data + size;
    const auto appendUnit = [&out](char16_t unit) { out.append(char(unit & 0xff)).append(char(unit >> 8)); };
    bool atStringStart = true;
    if (data[0] == kUtf16BE) {
        for (; end - p >= 2; p += 2) {
            const bool terminator = p[0] == 0 && p[1] == 0;
            if (atStringStart && !terminator)
                out.append(ByteVector("\xfe\xff", 2));
            out.append(p[0]).append(p[1]);
            atStringStart = terminator;
        }
        out.append(ByteVector(p, unsigned(end - p)));  // a stray terminator byte
        return out;
    }
    char32_t point = 0;
    while (p < end && NextUtf8Point(p, end, point)) {
        if (point == 0) {
            appendUnit(0);
            atStringStart = true;
            continue;
        }
        if (std::exchange(atStringStart, false))
            appendUnit(0xfeff);
        if (point < 0x10000) {
            appendUnit(char16_t(point));
        } else {
            appendUnit(char16_t(0xd7c0 + (point >> 10)));
            appendUnit(char16_t(0xdc00 | (point & 0x3ff)));
        }
    }
    return out;
}

// Where the frames of one walk go, in tag order.
class FrameSink {
public:
    // A frame that stays as stored: `size` bytes, header included, at `pos`.
    virtual void Keep(unsigned int pos, unsigned int size) = 0;
    // A frame at `pos` whose data changed; `header` is the stored one.
    virtual void Rewrite(unsigned int pos, const char* header, const ByteVector& data) = 0;
    // A frame at `pos` that is left out, or the damaged one that ends the walk.
    virtual void Leave(unsigned int pos) = 0;

protected:
    ~FrameSink() = default;
};

// Walks the frames of one tag body and makes each plain.
class FrameNormaliser {
public:
    enum class Result { walked, damaged, unreadable };

    FrameNormaliser(int version, bool allUnsynchronised, ID3v2Normaliser::FrameFilter keep)
        : m_version(version), m_allUnsynchronised(allUnsynchronised), m_headerSize(version == 2 ? 6 : 10),
          m_keep(keep)
    {
    }

    int HeaderSize() const { return m_headerSize; }

    // Hands every frame of `in` to `sink`, up to the padding or any bytes
    // that are no frame. A damaged frame ends the walk: the frames before it stay.
    Result Run(const ByteVector& in, FrameSink& sink, bool& rewritable)
    {
        const unsigned int end = in.size();
        const unsigned int headerSize = unsigned(m_headerSize);
        // The plain data of a frame to rewrite, set for each such frame; made
        // once, since an empty ByteVector costs allocations too.
        ByteVector data;
        for (unsigned int pos = 0; end - pos >= headerSize;) {
            const char* header = in.data() + pos;
            if (header[0] == 0 || !HasFrameId(header))
                break;  // padding, or bytes that are no frame: TagLib stops here too
            bool sizeRepaired = false;
            const unsigned int size = FrameSize(in, pos, sizeRepaired);
            if (size > end - pos - headerSize) {
                sink.Leave(pos);  // a frame cut off by the end of the tag
                return Result::damaged;
            }
            // A frame the filter refuses is still checked when its stored
            // form could be damaged or over a cap.
            const bool wanted = !m_keep || m_keep(header, m_version);
            Outcome outcome = Outcome::drop;
            if (size != 0 && (wanted || NeedsUnwrapping(header)))
                outcome = MakePlain(header, in, pos + headerSize, size, data, rewritable);
            if (outcome == Outcome::unreadable)
                return Result::unreadable;
            if (outcome == Outcome::damaged) {
                sink.Leave(pos);
                return Result::damaged;
            }
            // A frame left without data (a group byte or a data length
            // alone) is as empty as one of size 0: TagLib would stop there.
            if (outcome == Outcome::rewrite && data.isEmpty())
                outcome = Outcome::drop;
            if (outcome == Outcome::keep && sizeRepaired) {
                data = in.mid(pos + headerSize, size);
                outcome = Outcome::rewrite;
            }
            if (!wanted)
                outcome = Outcome::drop;
            if (outcome == Outcome::keep)
                sink.Keep(pos, headerSize + size);
            else if (outcome == Outcome::rewrite)
                sink.Rewrite(pos, header, data);
            else
                sink.Leave(pos);
            pos += headerSize + size;
        }
        return Result::walked;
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

    // TagLib's test for the frame that should follow a ID3v2.4 frame.
    static bool IsV4FrameIdAt(const ByteVector& in, quint64 at)
    {
        if (at + 4 > in.size())
            return false;
        const char* id = in.data() + at;
        return IsIdChar(id[0]) && IsIdChar(id[1]) && IsIdChar(id[2]) && IsIdChar(id[3]);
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
        const bool synchsafe = !((header[4] | header[5] | header[6] | header[7]) & 0x80);
        const unsigned int plain = in.toUInt(pos + 4);
        unsigned int size = synchsafe ? Synchsafe(header + 4) : plain;
        if (size > 127 && !IsV4FrameIdAt(in, quint64(pos) + size + 10) && IsV4FrameIdAt(in, quint64(pos) + plain + 10))
            size = plain;
        repaired = size != Synchsafe(header + 4) || !synchsafe;
        return size;
    }

    // Whether the stored data is not the frame's plain data.
    bool NeedsUnwrapping(const char* header) const
    {
        const quint8 format = quint8(header[9]);
        if (m_version == 3)
            return format & (kV3Compressed | kV3Encrypted | kV3Grouped);
        if (m_version == 4)
            return m_allUnsynchronised
                || (format & (kV4Grouped | kV4Compressed | kV4Encrypted | kV4Unsynchronised | kV4DataLength));
        return false;
    }

    // The outcome for the `size` bytes of data at `at` in `in`; `data` gets
    // the plain data of a frame to rewrite.
    Outcome MakePlain(const char* header, const ByteVector& in, unsigned int at, unsigned int size, ByteVector& data,
                      bool& rewritable)
    {
        Outcome outcome = Outcome::keep;
        if (NeedsUnwrapping(header)) {
            data = in.mid(at, size);
            outcome = m_version == 3 ? UnwrapV3(quint8(header[9]), data, rewritable)
                                     : UnwrapV4(quint8(header[9]), data, rewritable);
            if (outcome != Outcome::rewrite)
                return outcome;
        }
        const ByteVector& plain = data;
        const char* bytes = outcome == Outcome::keep ? in.data() + at : plain.data();
        const unsigned int count = outcome == Outcome::keep ? size : plain.size();
        // Text the frame does not hold is never shown: a reader does not get
        // the frame. A writer keeps it as stored, to write it back so.
        if (!HoldsText(header, bytes, count))
            return m_keep ? Outcome::drop : outcome;
        const int markedStrings = MarkedStrings(header);
        if (m_version < 4 && markedStrings >= 0 && count > 0 && (bytes[0] == kUtf16BE || bytes[0] == kUtf8)) {
            data = ToMarkedUtf16(bytes, count, markedStrings == 0 ? 1 : 4);
            return Outcome::rewrite;
        }
        if (markedStrings < 0 || !HasUnmarkedStrings(bytes, count, markedStrings == 0 ? 1 : 4, markedStrings))
            return outcome;
        if (outcome == Outcome::keep)
            data = in.mid(at, size);
        AddByteOrderMarks(data, markedStrings == 0 ? 1 : 4, markedStrings);
        return Outcome::rewrite;
    }

    // COMM and USLT (COM and ULT in ID3v2.2, or in a ID3v2.3 id ending in a
    // zero byte): an encoding byte, a language, then strings.
    bool IsDescribedText(const char* id) const
    {
        if (m_version == 2 || id[3] == 0)
            return std::memcmp(id, "COM", 3) == 0 || std::memcmp(id, "ULT", 3) == 0;
        return std::memcmp(id, "COMM", 4) == 0 || std::memcmp(id, "USLT", 4) == 0;
    }

    bool HoldsText(const char* id, const char* data, unsigned int size) const
    {
        if (id[0] == 'T')
            return ::HoldsText(data, size, 1);
        return !IsDescribedText(id) || ::HoldsText(data, size, 4);
    }

    // The strings that get a byte-order mark when they lack one: every
    // string of a text frame (0); a description and a text behind the
    // language (2); none of another frame (-1).
    int MarkedStrings(const char* id) const
    {
        if (id[0] == 'T')
            return 0;
        return IsDescribedText(id) ? 2 : -1;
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

// Builds the plain body: the body as stored until a frame changes or is
// left out, then the frames to keep one by one.
class BodyBuilder : public FrameSink {
public:
    BodyBuilder(const ByteVector& in, const FrameNormaliser& frames) : m_in(in), m_frames(frames) {}

    void Keep(unsigned int pos, unsigned int size) override
    {
        if (m_rebuilding)
            m_out.append(m_in.mid(pos, size));
    }
    void Rewrite(unsigned int pos, const char* header, const ByteVector& data) override
    {
        Leave(pos);
        m_out.append(m_frames.FrameHeader(header, data.size())).append(data);
    }
    void Leave(unsigned int pos) override
    {
        if (!m_rebuilding)
            m_out = m_in.mid(0, pos);
        m_rebuilding = true;
    }

    // Whether the body differs from the stored one; it then is `Body()`.
    bool Rebuilt() const { return m_rebuilding; }
    const ByteVector& Body() const { return m_out; }

private:
    const ByteVector& m_in;
    const FrameNormaliser& m_frames;
    ByteVector m_out;
    bool m_rebuilding = false;
};

// Hands the frames to keep to a visitor, building nothing.
class VisitingSink : public FrameSink {
public:
    VisitingSink(const ByteVector& in, int headerSize, ID3v2Normaliser::FrameVisitor& visitor)
        : m_in(in), m_headerSize(unsigned(headerSize)), m_visitor(visitor)
    {
    }

    void Keep(unsigned int pos, unsigned int size) override
    {
        const char* header = m_in.data() + pos;
        m_visitor.Frame(header, header + m_headerSize, size - m_headerSize);
    }
    void Rewrite(unsigned int, const char* header, const ByteVector& data) override
    {
        m_visitor.Frame(header, data.data(), data.size());
    }
    void Leave(unsigned int) override {}

private:
    const ByteVector& m_in;
    const unsigned int m_headerSize;
    ID3v2Normaliser::FrameVisitor& m_visitor;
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
    ByteVector body;
    if (!PlainBody(tag, body))
        return Result::unreadable;
    const int version = std::as_const(tag)[3];
    const quint8 flags = quint8(std::as_const(tag)[5]);
    FrameNormaliser frames(version, version == 4 && (flags & kUnsynchronised), keep);
    BodyBuilder builder(body, frames);
    const FrameNormaliser::Result result = frames.Run(body, builder, rewritable);
    if (result == FrameNormaliser::Result::unreadable)
        return Result::unreadable;
    const Result outcome = result == FrameNormaliser::Result::damaged ? Result::damaged : Result::readable;
    if (flags == 0 && !builder.Rebuilt())
        return outcome;
    // A fresh header without flags: no unsynchronisation, extended header or footer is left.
    const ByteVector& plainBody = builder.Rebuilt() ? builder.Body() : body;
    ByteVector plain = tag.mid(0, ID3v2Header::kSize);
    plain[5] = 0;
    std::memcpy(plain.data() + 6, SynchData::fromUInt(plainBody.size()).data(), 4);
    tag = plain.append(plainBody);
    return outcome;
}

ID3v2Normaliser::Result ID3v2Normaliser::Visit(const ByteVector& tag, FrameFilter keep, FrameVisitor& visitor)
{
    ByteVector body;
    if (!PlainBody(tag, body))
        return Result::unreadable;
    const int version = tag[3];
    FrameNormaliser frames(version, version == 4 && (quint8(tag[5]) & kUnsynchronised), keep);
    VisitingSink sink(body, frames.HeaderSize(), visitor);
    bool rewritable = true;
    switch (frames.Run(body, sink, rewritable)) {
    case FrameNormaliser::Result::walked:
        return Result::readable;
    case FrameNormaliser::Result::damaged:
        return Result::damaged;
    case FrameNormaliser::Result::unreadable:
        break;
    }
    return Result::unreadable;
}

bool ID3v2Normaliser::PlainBody(const ByteVector& tag, ByteVector& body)
{
    const int version = tag[3];
    const quint8 flags = quint8(tag[5]);
    if (version == 2 && (flags & kExtendedHeader))
        return false;  // a compressed ID3v2.2 tag: no compression scheme was ever defined
    body = tag.mid(ID3v2Header::kSize);
    if (version < 4 && (flags & kUnsynchronised))
        body = SynchData::decode(body);
    return version == 2 || !(flags & kExtendedHeader) || CutExtendedHeader(version, body);
}
