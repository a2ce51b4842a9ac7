#include "tags/ID3v2RecordReader.h"

#include "tags/Utf8.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

// The bytes of a field inside a frame's data.
struct Span {
    const char* data;
    unsigned int size;
};

// How TagLib decodes the strings of a frame with a given text encoding byte.
enum class Form { latin1, utf8, marked, littleEndian, bigEndian };

Form FormOf(char encoding)
{
    switch (encoding) {
    case 0: return Form::latin1;
    case 1: return Form::marked;  // a byte-order mark starts each string
    case 3: return Form::utf8;
    case 4: return Form::littleEndian;
    default: return Form::bigEndian;  // 2, and TagLib reads unknown ones so
    }
}

// Two zero bytes end a UTF-16 string (encodings 1, 2 and 4), one any other.
unsigned int TerminatorSize(char encoding)
{
    return encoding == 1 || encoding == 2 || encoding == 4 ? 2 : 1;
}

// The steps at which a text or comment frame looks for terminators: one
// byte in ISO-8859-1 and UTF-8, two in any other encoding.
unsigned int StringAlignment(char encoding)
{
    return encoding == 0 || encoding == 3 ? 1 : 2;
}

// How a frame's strings end: the terminator and the steps it is looked for at.
struct Terminator {
    unsigned int width;
    unsigned int step;
};

// Where the first terminator lies in `s` from `from` on, looking only at
// offsets `from`, `from + step`, ...; -1 when there is none.
int FindTerminator(Span s, unsigned int from, Terminator terminator)
{
    for (unsigned int at = from; at + terminator.width <= s.size; at += terminator.step)
        if (s.data[at] == 0 && (terminator.width == 1 || s.data[at + 1] == 0))
            return int(at);
    return -1;
}

// Hands `piece` the strings of `s` between terminators as TagLib splits
// them: at most `max` (0: any number), the last taking the rest; nothing
// stands for an empty last string.
template <typename Piece>
void SplitStrings(Span s, Terminator terminator, int max, Piece piece)
{
    unsigned int previous = 0;
    int count = 0;
    for (int at = FindTerminator(s, 0, terminator); at != -1 && (max == 0 || max > count + 1);
         at = FindTerminator(s, unsigned(at) + terminator.width, terminator)) {
        piece(Span {s.data + previous, unsigned(at) - previous});
        ++count;
        previous = unsigned(at) + terminator.width;
    }
    if (previous < s.size)
        piece(Span {s.data + previous, s.size - previous});
}

// The terminators between the strings of a text or comment frame.
Terminator StringTerminator(char encoding)
{
    return {TerminatorSize(encoding), StringAlignment(encoding)};
}

// Hands `unit` the UTF-16 code units of the string `s` in `form` up to its
// first zero character, while `unit` returns true. Text that does not decode
// gives nothing: UTF-8 that is not strict UTF-8, marked UTF-16 without a mark.
template <typename Unit>
void DecodeUnits(Span s, Form form, Unit unit)
{
    const char* p = s.data;
    const char* const end = s.data + s.size;
    switch (form) {
    case Form::latin1:
        for (; p < end && *p != 0; ++p)
            if (!unit(char16_t(quint8(*p))))
                return;
        return;
    case Form::utf8: {
        if (!IsValidUtf8(p, end))
            return;
        char32_t point = 0;
        while (p < end && NextUtf8Point(p, end, point) && point != 0) {
            if (point < 0x10000) {
                if (!unit(char16_t(point)))
                    return;
            } else if (!unit(char16_t(0xd7c0 + (point >> 10))) || !unit(char16_t(0xdc00 | (point & 0x3ff)))) {
                return;
            }
        }
        return;
    }
    case Form::marked:
    case Form::littleEndian:
    case Form::bigEndian:
        break;
    }
    bool bigEndian = form == Form::bigEndian;
    if (form == Form::marked) {
        if (s.size < 2)
            return;
        const quint8 a = quint8(p[0]), b = quint8(p[1]);
        if (a == 0xfe && b == 0xff)
            bigEndian = true;
        else if (!(a == 0xff && b == 0xfe))
            return;
        p += 2;
    }
    for (; end - p >= 2; p += 2) {
        const quint8 a = quint8(p[0]), b = quint8(p[1]);
        const char16_t c = bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
        if (c == 0 || !unit(c))
            return;
    }
}

// Writes decoded units into a string sized for the most a span can give:
// a unit per byte.
class TextBuilder {
public:
    explicit TextBuilder(unsigned int bytes) : m_text(qsizetype(bytes), Qt::Uninitialized), m_at(m_text.data()) {}

    void Append(Span s, Form form)
    {
        DecodeUnits(s, form, [this](char16_t c) {
            *m_at++ = QChar(c);
            return true;
        });
    }
    void Append(QChar c) { *m_at++ = c; }

    QString Take()
    {
        m_text.truncate(m_at - m_text.constData());
        return std::move(m_text);
    }

private:
    QString m_text;
    QChar* m_at;
};

QString Decode(Span s, Form form)
{
    TextBuilder text(s.size);
    text.Append(s, form);
    return text.Take();
}

bool DecodesTo(Span s, Form form, std::u16string_view expected)
{
    size_t matched = 0;
    bool equal = true;
    DecodeUnits(s, form, [&](char16_t c) {
        equal = matched < expected.size() && expected[matched] == c;
        ++matched;
        return equal;
    });
    return equal && matched == expected.size();
}

bool DecodesEmpty(Span s, Form form)
{
    return DecodesTo(s, form, {});
}

// A text frame's strings joined with "/". Trailing zero bytes are dropped
// first (to a whole UTF-16 unit). TagLib reads a UTF-16 string without a
// byte-order mark with the mark of the frame's first string; the normaliser
// gives every string its own, so that case never comes here.
QString TextFrameText(const char* data, unsigned int size)
{
    if (size < 2)
        return {};
    const char encoding = data[0];
    const unsigned int alignment = StringAlignment(encoding);
    unsigned int length = size - 1;
    while (length > 0 && data[length] == 0)
        --length;
    while (length % alignment != 0)
        ++length;
    const Span strings {data + 1, std::min(length, size - 1)};
    TextBuilder text(strings.size);
    bool first = true;
    SplitStrings(strings, StringTerminator(encoding), 0, [&](Span piece) {
        if (piece.size == 0)
            return;
        if (!std::exchange(first, false))
            text.Append(QLatin1Char('/'));
        text.Append(piece, FormOf(encoding));
    });
    return text.Take();
}

// Whether an APIC frame (a PIC frame for `v22`) holds picture data. TagLib
// skips a field without a terminator by not moving past it.
bool HoldsPicture(const char* data, unsigned int size, bool v22)
{
    if (size < 5)
        return false;
    const Span frame {data, size};
    unsigned int pos = 5;  // encoding, image format, picture type
    if (!v22) {
        const int mimeEnd = FindTerminator(frame, 1, {1, 1});
        pos = mimeEnd < 0 ? 1 : unsigned(mimeEnd) + 1;
        if (pos + 1 >= size)
            return false;
        ++pos;  // the picture type
    }
    const unsigned int width = TerminatorSize(data[0]);
    const int descriptionEnd = FindTerminator(frame, pos, {width, width});
    if (descriptionEnd >= 0)
        pos = unsigned(descriptionEnd) + width;
    return pos < size;
}

}  // namespace

// The frames of a record, by the id TagLib files them under.
const ID3v2RecordReader::RecordFrame* ID3v2RecordReader::Find(const char* id, int version)
{
    static constexpr RecordFrame kFrames[] = {
        {"TT2", "TIT2", Kind::text, title},
        {"TP1", "TPE1", Kind::text, leadArtist},
        {"TP2", "TPE2", Kind::text, band},
        {"TP3", "TPE3", Kind::text, conductor},
        {"TCM", "TCOM", Kind::text, composer},
        {"TAL", "TALB", Kind::text, album},
        {"TYE", "TYER", Kind::yearV23, year},
        {nullptr, "TDRC", Kind::yearV24, year},
        {"COM", "COMM", Kind::comment, fieldCount},
        {"TRK", "TRCK", Kind::text, track},
        {"TCO", "TCON", Kind::text, genre},
        {"ULT", "USLT", Kind::lyrics, fieldCount},
        {"PIC", "APIC", Kind::picture, fieldCount},
    };
    // ID3v2.2 ids have three characters; TagLib also reads a later id ending
    // in a zero byte as one.
    const bool shortId = version == 2 || id[3] == 0;
    for (const RecordFrame& frame : kFrames) {
        if (shortId ? frame.shortId && std::memcmp(id, frame.shortId, 3) == 0 : std::memcmp(id, frame.id, 4) == 0)
            return &frame;
    }
    return nullptr;
}

bool ID3v2RecordReader::IsRecordFrame(const char* id, int version)
{
    return Find(id, version) != nullptr;
}

void ID3v2RecordReader::Frame(const char* header, const char* data, unsigned int size)
{
    const RecordFrame* frame = Find(header, m_version);
    if (!frame)
        return;
    switch (frame->kind) {
    case Kind::text:
        ReadText(frame->field, data, size);
        break;
    case Kind::yearV23:
        if (m_version != 4)
            ReadText(year, data, size);
        break;
    case Kind::yearV24:
        if (m_version == 4)
            ReadText(year, data, size);
        break;
    case Kind::comment:
        ReadComment(data, size);
        break;
    case Kind::lyrics:
        m_hasLyrics = true;
        break;
    case Kind::picture:
        // A three-character PIC keeps the ID3v2.2 layout even in a later tag.
        m_hasPicture = m_hasPicture || HoldsPicture(data, size, m_version == 2 || header[3] == 0);
        break;
    }
}

// The first frame of an id gives its text. An artist frame behind one the
// artist is read from first is never shown, and not decoded.
void ID3v2RecordReader::ReadText(Field field, const char* data, unsigned int size)
{
    if (std::exchange(m_seen[field], true))
        return;
    const auto artist = std::find(std::begin(kArtists), std::end(kArtists), field);
    if (artist != std::end(kArtists)
        && std::any_of(std::begin(kArtists), artist, [this](Field before) { return m_seen[before]; }))
        return;
    m_text[field] = TextFrameText(data, size);
}

// The COMM frame without a description; else the first not described
// "ID3v1 Comment"; else the first, which then has that description. Only a
// terminator between description and text gives either; both are empty without.
void ID3v2RecordReader::ReadComment(const char* data, unsigned int size)
{
    if (m_hasUndescribed)
        return;
    Span description {nullptr, 0}, text {nullptr, 0};
    int strings = 0;
    const Form form = size < 5 ? Form::latin1 : FormOf(data[0]);
    if (size >= 5) {
        SplitStrings(Span {data + 4, size - 4}, StringTerminator(data[0]), 2, [&](Span piece) {
            (strings++ == 0 ? description : text) = piece;
        });
    }
    if (strings != 2 || DecodesEmpty(description, form)) {
        m_undescribedComment = strings == 2 ? Decode(text, form) : QString();
        m_hasUndescribed = true;
        return;
    }
    if (DecodesTo(description, form, u"ID3v1 Comment")) {
        if (!std::exchange(m_hasID3v1, true))
            m_id3v1Comment = Decode(text, form);
    } else if (!std::exchange(m_hasDescribed, true)) {
        m_describedComment = Decode(text, form);
    }
}

void ID3v2RecordReader::FillFields(structID3v2x& record) const
{
    record.title = m_text[title];
    record.artist.clear();
    for (Field artist : kArtists) {
        if (m_seen[artist]) {
            record.artist = m_text[artist];
            break;
        }
    }
    record.album = m_text[album];
    record.year = m_text[year];
    record.comment = m_hasUndescribed ? m_undescribedComment : m_hasDescribed ? m_describedComment : m_id3v1Comment;
    record.track = m_text[track];
    record.genre = m_text[genre];
}
