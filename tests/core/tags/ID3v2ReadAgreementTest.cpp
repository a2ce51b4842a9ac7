// The listing reads a record with its own frame walk; the writers see the
// tag through TagLib. Both must give the same record for every file: the
// files the fixtures build, and thousands of odd and damaged tags generated
// from valid ones of each version.

#include "ID3v2ReadAgreement.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/MpegFixture.h"
#include "fixtures/TagFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>

using fixture::FrameStorage;
using fixture::Id3Text;
using fixture::Id3v2Builder;

namespace {

// Every test writes files and reads each one both ways through agreement::Disagreement, counting a
// failure for each file where the two reads differ.
class ID3v2ReadAgreement : public ::testing::Test {
protected:
    // Writes `bytes` to the test's file; true when both reads agree, else
    // a failure that shows the difference and the bytes. `record` and
    // `state` get the listing's read.
    bool Agrees(const QByteArray& bytes, const std::string& name, structID3v2x& record, ID3v2Document::State& state)
    {
        // A new file each time: rewriting one file over and over makes the
        // file system flush it every time.
        const QString path = m_folder.Write(QString::number(++m_files) + ".mp3", bytes);
        // Disagreement runs both reads and fills `record` and `state` from the listing's read.
        const std::string difference = agreement::Disagreement(path, bytes, record, state);
        // The file is deleted right after it is read, so a run of thousands of cases does not fill
        // the folder.
        QFile::remove(path);
        if (difference.empty())
            return true;
        // The name says which case failed, and the difference text includes the file's bytes in
        // hex.
        ADD_FAILURE() << name << "\n" << difference;
        return false;
    }

    bool Agrees(const QByteArray& bytes, const std::string& name)
    {
        structID3v2x record;
        ID3v2Document::State state;
        return Agrees(bytes, name, record, state);
    }

    fixture::TestFolder m_folder;
    // Numbers the files 1.mp3, 2.mp3 and so on, so every file gets a new name.
    int m_files = 0;
};

// --- the fixtures' own files ---

const QString kTexts[] = {"", "Title", QStringLiteral("Café Ørsted"), QStringLiteral("Дмитрий 北京 \U0001F3B5"),
                          "ID3v1 Comment", "(17)Rock"};
// Each encoding form the fixture can write, including UTF-16 without a byte-order mark.
const Id3Text kEncodings[] = {Id3Text::latin1,     Id3Text::utf16LE,     Id3Text::utf16BE,
                              Id3Text::utf16NoBom, Id3Text::utf16BEOnly, Id3Text::utf8};

// ID3v2.2 uses three-letter frame ids; the later versions use four letters.
QByteArray ShortOrLong(int version, const char* shortId, const char* id)
{
    return version == 2 ? QByteArray(shortId) : QByteArray(id);
}

// Every field, lyrics and a picture, in one encoding.
Id3v2Builder FieldTag(int version, const QString& text, Id3Text encoding)
{
    // Two comment frames, one with a description and one without, make both reads choose the same
    // comment to show. The year goes under TDRC in v2.4 and TYER in v2.3. The builder is returned
    // unbuilt, so callers can add padding or other options first.
    Id3v2Builder tag(version);
    tag.Text(ShortOrLong(version, "TT2", "TIT2"), text, encoding)
        .Text(ShortOrLong(version, "TP2", "TPE2"), text + " band", encoding)
        .Text(ShortOrLong(version, "TAL", "TALB"), text, encoding)
        .Text(ShortOrLong(version, "TYE", version == 4 ? "TDRC" : "TYER"), "1999", encoding)
        .Frame(ShortOrLong(version, "COM", "COMM"), fixture::DescribedBody("eng", text, text + " note", encoding))
        .Frame(ShortOrLong(version, "COM", "COMM"), fixture::DescribedBody("eng", "", text, encoding))
        .Frame(ShortOrLong(version, "TRK", "TRCK"), fixture::TextBody({"3", "12"}, encoding))
        .Text(ShortOrLong(version, "TCO", "TCON"), "(17)" + text, encoding)
        .Frame(ShortOrLong(version, "ULT", "USLT"), fixture::DescribedBody("eng", "", text, encoding));
    if (version == 2)
        tag.Frame("PIC", fixture::PictureBodyV22("PNG", "png"));
    else
        tag.Frame("APIC", fixture::PictureBody("image/png", "png"));
    return tag;
}

TEST_F(ID3v2ReadAgreement, FixtureTagsInEveryVersionEncodingAndStorage)
{
    // One variant per frame storage option, and two that combine options, each applied to all
    // three frames below.
    const FrameStorage storages[] = {
        {},
        {.compressed = true},
        {.group = 3},
        {.encryption = 1},
        {.unsynchronised = true},
        {.dataLength = true},
        {.compressed = true, .unsynchronised = true},
        {.plainSizeInV24 = true},
        {.statusFlags = 0x60},
    };
    const QByteArray audio = fixture::Audio(1);
    int cases = 0;
    for (int version : {2, 3, 4}) {
        for (const QString& text : kTexts) {
            for (Id3Text encoding : kEncodings) {
                // 3 versions × 6 texts × 6 encodings gives 108 tags, each read both ways.
                const QByteArray tag = FieldTag(version, text, encoding).Padding(16).Build();
                const std::string name = "v2." + std::to_string(version) + " " + text.toStdString();
                structID3v2x record;
                ID3v2Document::State state;
                Agrees(tag + audio, name, record, state);
                // Both read the text, in every encoding and version: not two empty fields alike.
                const QString stored = encoding == Id3Text::latin1 ? QString::fromLatin1(text.toLatin1()) : text;
                // An empty title on both sides would agree, so the title is also checked against
                // the stored text.
                EXPECT_EQ(record.title, stored) << name << " in encoding " << int(fixture::EncodingByte(encoding));
                ++cases;
            }
        }
        for (const FrameStorage& storage : storages) {
            Id3v2Builder tag(version);
            // A 200-character title makes compression and unsynchronisation act on more than a few
            // bytes. The comment uses characters in the Latin-1 range above ASCII.
            tag.Frame(ShortOrLong(version, "TT2", "TIT2"), fixture::TextBody({QString(200, u'x')}), storage)
                .Frame(ShortOrLong(version, "COM", "COMM"), fixture::DescribedBody("eng", "", "ÿà note"), storage)
                .Frame(ShortOrLong(version, "TP1", "TPE1"), fixture::TextBody({"Artist"}), storage);
            Agrees(tag.Build() + audio, "storage");
            Agrees(tag.Unsynchronised().Build() + audio, "storage, unsynchronised");
            // Only v2.3 and v2.4 tags can have an extended header, and only v2.4 a footer.
            if (version > 2)
                Agrees(tag.ExtendedHeader().Build() + audio, "storage, extended header");
            if (version == 4)
                Agrees(tag.Footer().Build() + audio, "storage, footer");
            cases += 4;
        }
    }
    // A guard that the loops ran at all.
    EXPECT_GT(cases, 100);
}

// The tags at the end of a file and the audio do not change the record,
// except that a Lyrics3 tag counts as lyrics.
TEST_F(ID3v2ReadAgreement, FixtureFilesWithAudioAndAppendedTags)
{
    // One full v2.3 tag in Latin-1, put in front of each ending below.
    const QByteArray tag = FieldTag(3, "Title", Id3Text::latin1).Build();
    fixture::FrameSpec mono;
    mono.mode = 3;
    // Endings from nothing to audio with ID3v1, Lyrics3 v1 and v2, APE with and without ID3v1, and
    // a MusicMatch tag after the audio.
    const QByteArray endings[] = {
        {},
        fixture::Audio(),
        fixture::XingFrame(mono, 10) + fixture::MpegFrames(mono, 9),
        fixture::Audio(1) + fixture::Id3v1Tag(),
        fixture::Audio(1) + fixture::Lyrics3v1Tag("la la") + fixture::Id3v1Tag(),
        fixture::Audio(1) + fixture::Lyrics3v2Tag({{"LYR", "la"}, {"IND", "10"}}) + fixture::Id3v1Tag(),
        fixture::Audio(1) + fixture::ApeTag(2000, {{"Title", "ape"}}) + fixture::Id3v1Tag(),
        fixture::Audio(1) + fixture::ApeTag(1000, {{"Title", "ape"}}),
        fixture::Audio(1) + fixture::MusicMatchTag() + fixture::Id3v1Tag(),
    };
    for (const QByteArray& ending : endings) {
        Agrees(tag + ending, "with a tag");
        // Each ending is also read alone, without an ID3v2 tag in front.
        Agrees(ending, "without a tag");
    }
}

// --- generated tags ---

// Odd and damaged tags from a fixed seed: the same corpus on every run.
class TagGenerator {
public:
    // std::mt19937 gives the same sequence for the same seed on every platform, so the generated
    // files are the same on every run.
    explicit TagGenerator(quint32 seed) : m_random(seed) {}

    QByteArray File()
    {
        QByteArray bytes = Tag();
        // Of 100 draws, 55 give 1 + Below(3) mutations, that is 1 to 3, and the rest give a valid
        // tag.
        const int mutations = Chance(55) ? 1 + int(Below(3)) : 0;
        for (int i = 0; i < mutations; ++i)
            Mutate(bytes);
        return bytes + Ending();
    }

private:
    // Values from 0 to n − 1; n must not be 0.
    quint32 Below(quint32 n) { return m_random() % n; }
    // Chance(55) is true for draws 0 to 54 of Below(100), which is 55 of 100.
    bool Chance(int percent) { return Below(100) < quint32(percent); }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[Below(N)];
    }

    QByteArray Tag()
    {
        // The version is 2, 3 or 4. It is set here before any frame is added, since AddFrame,
        // Body, Encoding and Storage all read it.
        m_version = 2 + int(Below(3));
        Id3v2Builder tag(m_version);
        // 0 to 8 frames, so some tags have no frames at all.
        const int frames = int(Below(9));
        for (int i = 0; i < frames; ++i)
            AddFrame(tag);
        if (Chance(10))
            tag.Unsynchronised();
        if (m_version > 2 && Chance(10))
            tag.ExtendedHeader(Chance(20) ? std::optional<quint32>(Below(40)) : std::nullopt);
        if (m_version == 4 && Chance(10))
            tag.Footer();
        if (Chance(5)) {
            QByteArray junk;
            for (int i = int(Below(12)); i > 0; --i)
                junk.append(char(Below(256)));
            // 1 to 11 random bytes after the frames, or nothing when Below(12) gives 0.
            tag.Raw(junk);
        }
        if (Chance(50))
            tag.Padding(int(Below(64)));
        // Overrides the size in the tag header with any value below 400, often one that disagrees
        // with the real size.
        if (Chance(3))
            tag.DeclaredSize(Below(400));
        return tag.Build();
    }

    void AddFrame(Id3v2Builder& tag)
    {
        static const char* const kShort[] = {"TT2", "TP1", "TP2", "TP3", "TCM", "TAL", "TYE", "COM",
                                             "TRK", "TCO", "ULT", "PIC", "TXX", "TEN", "CRM", "TRD"};
        static const char* const kLong[] = {"TIT2", "TPE1", "TPE2", "TPE3", "TCOM", "TALB", "TYER",
                                            "TDRC", "COMM", "TRCK", "TCON", "USLT", "APIC", "TXXX",
                                            "PRIV", "TENC", "TRDC", "TDAT", "WXXX"};
        QByteArray id;
        if (m_version == 2) {
            id = Pick(kShort);
        } else if (m_version == 3 && Chance(10)) {
            // The three-letter id padded with a zero byte to four bytes.
            id = QByteArray(Pick(kShort)) + '\0';  // iTunes' ID3v2.2 ids in a ID3v2.3 tag
        } else {
            id = Pick(kLong);
        }
        if (Chance(3)) {
            // A frame with an empty body, in 3 of 100 frames.
            tag.Frame(id, {});
            return;
        }
        tag.Frame(id, Body(id), Storage());
        // Comments come in groups, where the choice of the one shown matters.
        while (id.startsWith("COM") && Chance(40))
            tag.Frame(id, Body(id), Storage());
    }

    QByteArray Body(const QByteArray& id)
    {
        // The first three letters decide the body, so "PIC\0" counts as a picture and "APIC" as
        // "API".
        const QByteArray name = id.left(3);
        // A v2.2 picture body is used in v2.2 tags and for the zero-padded PIC id in v2.3. Any
        // other id starting with PIC gets a body from the rules below.
        if (name == "PIC" && (m_version == 2 || (id.size() == 4 && id[3] == 0)))
            return PictureBody(true);
        if (name == "API")
            return PictureBody(false);
        if (name == "COM" || name == "ULT" || name == "USL")
            return DescribedBody();
        if (id.startsWith('T'))
            return TextBody();
        // Ids without a body of their own, such as PRIV and WXXX, get 0 to 29 random bytes.
        QByteArray data;
        for (int i = int(Below(30)); i > 0; --i)
            data.append(char(Below(256)));
        return data;
    }

    // Any of the four encodings in every version: taggers write UTF-16BE and
    // UTF-8, which only ID3v2.4 has, into older tags too.
    char Encoding()
    {
        // In 5 of 100 draws the byte is 2 or 4, 7 or 255 is also possible; these values are
        // outside what older tags allow.
        if (Chance(5))
            return Pick({'\x02', '\x03', '\x04', '\x07', '\xff'});
        // Below(4) gives 0 to 3; older tags get 0 or 1 in the remaining draws, apart from the 25
        // in 100 that get 0 to 3.
        if (m_version == 4 || Chance(25))
            return char(Below(4));
        return char(Below(2));
    }

    // Only encodings 0 and 3 end strings with a single zero byte; every other value, including
    // bytes out of range, is treated as two-byte.
    bool Wide(char encoding) const { return encoding != 0 && encoding != 3; }

    QByteArray Terminator(char encoding)
    {
        if (Chance(5))
            return QByteArray(Wide(encoding) ? 1 : 2, '\0');  // a byte short, or one more
        return QByteArray(Wide(encoding) ? 2 : 1, '\0');
    }

    // One string in `encoding`, with or without a byte-order mark.
    QByteArray String(char encoding)
    {
        static const QString kStrings[] = {"",
                                           "A",
                                           "Title",
                                           QStringLiteral("Café Ørsted"),
                                           QStringLiteral("Дмитрий"),
                                           QStringLiteral("北京 \U0001F3B5"),
                                           "ID3v1 Comment",
                                           "(17)Rock",
                                           QString(140, u'x')};
        const QString& text = Pick(kStrings);
        // Encoding 0 is Latin-1 and 3 is UTF-8. Encoding 1 is one of five UTF-16 forms, and 2 or
        // any other value is UTF-16BE without a mark.
        switch (encoding) {
        case 0: return text.toLatin1();
        case 3: return text.toUtf8();
        case 1: {
            // Of 20 draws, 10 give UTF-16LE with a mark, 5 UTF-16BE with a mark, 3 no mark, 1 a
            // little-endian mark before big-endian text, and 1 an extra odd byte.
            const quint32 form = Below(20);
            if (form < 10)
                return fixture::EncodeText(text, Id3Text::utf16LE);
            if (form < 15)
                return fixture::EncodeText(text, Id3Text::utf16BE);
            if (form < 18)
                return fixture::EncodeText(text, Id3Text::utf16NoBom);
            // The mark says little-endian while the text bytes are big-endian.
            if (form < 19)
                return QByteArray("\xff\xfe", 2) + fixture::EncodeText(text, Id3Text::utf16BE);
            return fixture::EncodeText(text, Id3Text::utf16LE) + char(Below(256));  // half a character
        }
        default:
            return fixture::EncodeText(text, Id3Text::utf16BEOnly);
        }
    }

    QByteArray TextBody()
    {
        const char encoding = Encoding();
        QByteArray out(1, encoding);
        // Picking from the list gives one string in 4 of 8 picks, two in 2, and none or three in 1
        // each.
        const int strings = int(Pick({0, 1, 1, 1, 1, 2, 2, 3}));
        for (int i = 0; i < strings; ++i) {
            if (i > 0)
                out += Terminator(encoding);
            out += String(encoding);
        }
        // Sometimes a terminator at the end too, and sometimes 0 to 3 extra zero bytes after that.
        if (Chance(25))
            out += Terminator(encoding);
        if (Chance(5))
            out += QByteArray(int(Below(4)), '\0');
        return out;
    }

    QByteArray DescribedBody()
    {
        // The empty description appears twice in the list, so it is picked in 2 of 6 draws.
        static const char* const kDescriptions[] = {"", "", "ID3v1 Comment", "iTunNORM", "Notes", "id3v1 comment"};
        const char encoding = Encoding();
        QByteArray out(1, encoding);
        // A language is chosen in 90 of 100 frames, else three zero bytes.
        out += Chance(90) ? QByteArray(Pick({"eng", "XXX", "deu"})) : QByteArray(3, '\0');
        const QString description = Pick(kDescriptions);
        // The description is written in the frame's encoding: Latin-1 for 0, UTF-8 for 3, and for
        // 1 UTF-16 with or without a mark when it is not empty. Every other case gets UTF-16BE
        // without a mark. In 20 of 100 frames a random string takes its place.
        if (Chance(80))
            out += encoding == 0 ? description.toLatin1()
                 : encoding == 3 ? description.toUtf8()
                 : encoding == 1 && !description.isEmpty()
                     ? fixture::EncodeText(description, Chance(80) ? Id3Text::utf16LE : Id3Text::utf16NoBom)
                     : fixture::EncodeText(description, Id3Text::utf16BEOnly);
        else
            out += String(encoding);
        if (Chance(90))
            out += Terminator(encoding);
        if (Chance(90))
            out += String(encoding);
        if (Chance(15))
            out += Terminator(encoding) + String(encoding);
        if (Chance(15))
            out += Terminator(encoding);
        // In 5 of 100 bodies only the first 0 to 5 bytes are kept.
        return out.left(Chance(5) ? int(Below(6)) : out.size());
    }

    QByteArray PictureBody(bool v22)
    {
        // In 80 of 100 draws the encoding is 0 to 3; otherwise it is any byte.
        const char encoding = Chance(80) ? char(Below(4)) : char(Below(256));
        QByteArray out(1, encoding);
        if (v22)
            out += Chance(90) ? QByteArray(Pick({"JPG", "PNG", "jpg"})) : QByteArray(int(Below(4)), 'x');
        else if (Chance(90))
            out += QByteArray(Pick({"image/jpeg", "image/png", "", "-->"})) + '\0';  // "-->": a link
        else
            out += "image";
        if (Chance(90))
            out += char(Below(21));
        if (Chance(70))
            out += String(encoding == 0 || encoding == 3 || encoding == 1 ? encoding : 2);
        if (Chance(80))
            out += Terminator(encoding);
        // Picture data of 1 to 19 random bytes, or none in 40 of 100 draws plus whenever Below(20)
        // gives 0.
        for (int i = Chance(40) ? 0 : int(Below(20)); i > 0; --i)
            out += char(Below(256));
        // In 5 of 100 bodies only the first 0 to 6 bytes are kept.
        return out.left(Chance(5) ? int(Below(7)) : out.size());
    }

    FrameStorage Storage()
    {
        FrameStorage storage;
        // v2.2 frames have no flags, so their storage stays the default.
        if (m_version == 2)
            return storage;
        storage.compressed = Chance(10);
        if (Chance(4))
            storage.group = quint8(Below(256));
        if (Chance(3))
            storage.encryption = quint8(Below(256));
        if (Chance(5))
            storage.statusFlags = quint8(Below(256));
        // A false decompressed length is only set on compressed frames.
        if (storage.compressed && Chance(5))
            storage.declaredLength = Below(600);
        // Frame unsynchronisation, the data-length indicator and sizes stored plainly instead of
        // syncsafe exist only in v2.4.
        if (m_version == 4) {
            storage.unsynchronised = Chance(10);
            storage.dataLength = Chance(5);
            storage.plainSizeInV24 = Chance(8);
        }
        // A frame size below 300 that disagrees with the body.
        if (Chance(3))
            storage.declaredSize = Below(300);
        return storage;
    }

    // Cuts, flips, zeroes or inserts bytes, mostly in the tag header and the
    // frame headers, where sizes, flags and encoding bytes lie.
    void Mutate(QByteArray& bytes)
    {
        // Below(0) would take the remainder by zero, so an empty file is left as it is.
        if (bytes.isEmpty())
            return;
        qsizetype at = qsizetype(Below(quint32(bytes.size())));
        // 30 in 100 mutations hit the first 12 bytes. Of the other 70, 60 in 100 hit 3 to 10 bytes
        // past a frame id's start, which is 42 in 100 overall. The remaining 28 in 100 hit
        // anywhere.
        if (Chance(30)) {
            at = qsizetype(Below(std::min<quint32>(quint32(bytes.size()), 12)));
        } else if (Chance(60)) {
            const QList<qsizetype> headers = FrameHeaders(bytes);
            if (!headers.isEmpty())
                at = std::min(bytes.size() - 1, headers[qsizetype(Below(quint32(headers.size())))] + 3 + qsizetype(Below(8)));
        }
        switch (Below(6)) {
        // Truncation can leave the file empty, after which any further mutation returns early.
        case 0: bytes.truncate(at); break;
        case 1: bytes[at] = char(bytes[at] ^ (1 << Below(8))); break;
        case 2: bytes[at] = Pick({'\x00', '\xff', '\x80', '\x7f', '\x01'}); break;
        case 3: bytes.insert(at, char(Below(256))); break;
        case 4: bytes.remove(at, 1 + qsizetype(Below(3))); break;
        default: bytes[at] = char(Below(256)); break;
        }
    }

    // Where something like a frame id starts: a capital letter, then two
    // capitals or digits, then one more or a zero byte.
    static QList<qsizetype> FrameHeaders(const QByteArray& bytes)
    {
        // Both checks look at the raw bytes, so a char from a negative byte is never taken as a
        // letter or digit.
        const auto idChar = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
        QList<qsizetype> headers;
        // The scan starts at 10 to skip the tag header, and `i + 4 <= size` keeps all four id
        // bytes inside the file.
        for (qsizetype i = 10; i + 4 <= bytes.size(); ++i) {
            // "TIT2" and "PIC\0" match; "Tit2" and "T-T2" do not.
            if (bytes[i] >= 'A' && bytes[i] <= 'Z' && idChar(bytes[i + 1]) && idChar(bytes[i + 2])
                && (idChar(bytes[i + 3]) || bytes[i + 3] == 0))
                headers.append(i);
        }
        return headers;
    }

    QByteArray Ending()
    {
        // Of 20 draws, one gives no ending, one Lyrics3 v2 with ID3v1, one Lyrics3 v1 with ID3v1,
        // and the other 17 plain audio.
        const quint32 kind = Below(20);
        if (kind == 0)
            return {};
        if (kind == 1)
            return fixture::Audio(1) + fixture::Lyrics3v2Tag({{"LYR", "la"}}) + fixture::Id3v1Tag();
        if (kind == 2)
            return fixture::Audio(1) + fixture::Lyrics3v1Tag("la") + fixture::Id3v1Tag();
        return fixture::Audio(1);
    }

    std::mt19937 m_random;
    // Set by Tag for each file and read by the frame, body, encoding and storage helpers it calls.
    int m_version = 3;
};

// What a corpus holds: how many files read in each state, and how many
// show each field, lyrics and a picture.
struct CorpusCount {
    // State names and field names share one map, so each name is a distinct key.
    std::map<std::string, int> counts;

    void Add(const structID3v2x& record, ID3v2Document::State state)
    {
        // Counts one file in the state it was read in.
        ++counts[agreement::StateName(state)];
        const std::pair<const char*, bool> shown[] = {
            {"title", !record.title.isEmpty()},     {"artist", !record.artist.isEmpty()},
            {"album", !record.album.isEmpty()},     {"year", !record.year.isEmpty()},
            {"comment", !record.comment.isEmpty()}, {"track", !record.track.isEmpty()},
            {"genre", !record.genre.isEmpty()},     {"lyrics", record.noLyrics == 0},
            {"picture", record.noPicture == 0},
        };
        // A field adds 1 only when the record shows it, so a field's count is the number of files
        // that show it.
        for (const auto& [name, isShown] : shown)
            counts[name] += isShown ? 1 : 0;
    }
};

TEST_F(ID3v2ReadAgreement, GeneratedOddAndDamagedTags)
{
    // 5000 files; the check below needs more than 5000 / 50 = 100 files in each state and with
    // each field.
    constexpr int kFiles = 5000;
    // A fixed seed, so a failing case number names the same file on the next run.
    TagGenerator generator(20261214);
    CorpusCount corpus;
    int disagreements = 0;
    // The loop stops after 10 disagreeing files, which keeps the failure output short.
    for (int i = 0; i < kFiles && disagreements < 10; ++i) {
        structID3v2x record;
        ID3v2Document::State state;
        disagreements += Agrees(generator.File(), "case " + std::to_string(i), record, state) ? 0 : 1;
        // Every file read is counted, whether or not the two reads agreed.
        corpus.Add(record, state);
    }
    // The corpus must also reach every state and field more than 100 times, so that agreement is
    // not just two empty records.
    EXPECT_EQ(disagreements, 0);
    // The corpus reaches every state and every field.
    for (const char* name : {"noTag", "tag", "damaged", "unreadable", "title", "artist", "album", "year", "comment",
                             "track", "genre", "lyrics", "picture"})
        EXPECT_GT(corpus.counts[name], kFiles / 50) << name;
}

}  // namespace
