/*
 * Tests the ID3v2 reader by building tags byte by byte with the fixture builder, writing them as
 * MP3 files in a test folder and reading them back into a structID3v2x record. Almost every read
 * goes through the ID3v2Read fixture's Read helper. It checks the returned State, checks that the
 * file's bytes are unchanged, and checks that TagLib's read of the same file agrees. Parameterised
 * suites cover each version with each text encoding, each way of storing frames, damaged frames
 * and undecodable text. Plain tests cover which frame supplies a field, the noTag, noLyrics and
 * noPicture flags, malformed headers and file errors.
 */
#include "tags/ID3v2Tag.h"

#include "ID3v2ReadAgreement.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"
#include "model/FileError.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using fixture::FrameStorage;
using fixture::Id3Text;
using fixture::Id3v2Builder;
using State = ID3v2Document::State;

namespace {

// The ids of the fields' frames in each version.
struct FieldIds {
    const char* title;
    const char* artist;
    const char* album;
    const char* year;
    const char* comment;
    const char* track;
    const char* genre;
};

// Version 2 gets the three-character ids. Every other version gets the four-character ones, and
// only version 4 takes TDRC for the year, so version 3 and any unexpected value both get TYER.
FieldIds IdsOf(int version)
{
    if (version == 2)
        return {"TT2", "TP1", "TAL", "TYE", "COM", "TRK", "TCO"};
    return {"TIT2", "TPE1", "TALB", version == 4 ? "TDRC" : "TYER", "COMM", "TRCK", "TCON"};
}

// A tag whose every field holds `text` with a marker: "<text> title" and so on.
Id3v2Builder AllFields(int version, const QString& text, Id3Text encoding)
{
    const FieldIds ids = IdsOf(version);
    Id3v2Builder tag(version);
    // Each field gets its own suffix, so a value that lands in the wrong field fails
    // ExpectAllFields. The comment goes in a described frame with language eng and an empty
    // description, the form the comment test shows being picked.
    tag.Text(ids.title, text + " title", encoding)
        .Text(ids.artist, text + " artist", encoding)
        .Text(ids.album, text + " album", encoding)
        .Text(ids.year, text + " year", encoding)
        .Frame(ids.comment, fixture::DescribedBody("eng", "", text + " comment", encoding))
        .Text(ids.track, text + " track", encoding)
        .Text(ids.genre, text + " genre", encoding);
    // The builder is returned unbuilt so callers can add padding or lift its frames into another
    // tag.
    return tag;
}

// Expects the suffixes AllFields gives, and noTag 0, which marks that a tag was found.
void ExpectAllFields(const structID3v2x& record, const QString& text)
{
    EXPECT_EQ(record.title, text + " title");
    EXPECT_EQ(record.artist, text + " artist");
    EXPECT_EQ(record.album, text + " album");
    EXPECT_EQ(record.year, text + " year");
    EXPECT_EQ(record.comment, text + " comment");
    EXPECT_EQ(record.track, text + " track");
    EXPECT_EQ(record.genre, text + " genre");
    EXPECT_EQ(record.noTag, 0);
}

class ID3v2Read : public ::testing::Test {
protected:
    // Writes `bytes` as an MP3 file, reads it and checks the file is
    // unchanged and that TagLib's read of it gives the same record.
    structID3v2x Read(const QByteArray& bytes, State expected = State::tag)
    {
        // Every call writes the same name, song.mp3, so a later Read replaces the earlier file.
        // ReaderSetsOnlyTheTagMembers relies on the file staying in place after Read returns.
        const QString path = folder.Write("song.mp3", bytes);
        structID3v2x record;
        // A wrong state only fails the expectation; the record is still returned, so callers can
        // check the fields of damaged or unreadable tags too.
        EXPECT_EQ(ReadID3v2Tag(path, record), expected);
        // The reader must leave every byte of the file as it was.
        EXPECT_EQ(fixture::ReadFile(path), bytes);
        // An empty string means TagLib's read gave the same record.
        EXPECT_EQ(agreement::Disagreement(path, bytes), "");
        return record;
    }

    // Owns the directory that every test's files are written to.
    fixture::TestFolder folder;
};

// --- text in every version and encoding ---

struct EncodingCase {
    int version;
    Id3Text encoding;
    QString text;
};

// Gives readable instance names. The return after the switch covers values outside the listed
// enumerators, for which the switch returns nothing.
std::string EncodingName(Id3Text encoding)
{
    switch (encoding) {
    case Id3Text::latin1: return "latin1";
    case Id3Text::utf16LE: return "utf16LE";
    case Id3Text::utf16BE: return "utf16BE";
    case Id3Text::utf16NoBom: return "utf16NoBom";
    case Id3Text::utf16BEOnly: return "utf16BEOnly";
    case Id3Text::utf8: return "utf8";
    }
    return "unknown";
}

class ID3v2Encodings : public ID3v2Read, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(ID3v2Encodings, EveryFieldReadsExactly)
{
    const EncodingCase& c = GetParam();
    // Sixty-four bytes of padding follow the frames and audio follows the tag, so the reader has
    // to stop at the padding.
    ExpectAllFields(Read(AllFields(c.version, c.text, c.encoding).Padding(64).Build() + fixture::Audio()), c.text);
}

// Latin-1 cases use kLatin because the Cyrillic, CJK and emoji characters of kWide have no Latin-1
// form. The emoji lies outside the Basic Multilingual Plane, so every UTF-16 form must store it as
// a surrogate pair and UTF-8 as four bytes.
const QString kLatin = QStringLiteral("Café Ørsted");
const QString kWide = QStringLiteral("Café Ørsted Дмитрий 北京 \U0001F3B5");

INSTANTIATE_TEST_SUITE_P(
    AllForms, ID3v2Encodings,
    ::testing::Values(EncodingCase {2, Id3Text::latin1, kLatin}, EncodingCase {2, Id3Text::utf16LE, kWide},
                      EncodingCase {2, Id3Text::utf16BE, kWide}, EncodingCase {2, Id3Text::utf16NoBom, kWide},
                      EncodingCase {2, Id3Text::utf16BEOnly, kWide}, EncodingCase {2, Id3Text::utf8, kWide},
                      EncodingCase {3, Id3Text::latin1, kLatin}, EncodingCase {3, Id3Text::utf16LE, kWide},
                      EncodingCase {3, Id3Text::utf16BE, kWide}, EncodingCase {3, Id3Text::utf16NoBom, kWide},
                      EncodingCase {3, Id3Text::utf16BEOnly, kWide}, EncodingCase {3, Id3Text::utf8, kWide},
                      EncodingCase {4, Id3Text::latin1, kLatin}, EncodingCase {4, Id3Text::utf16LE, kWide},
                      EncodingCase {4, Id3Text::utf16BE, kWide}, EncodingCase {4, Id3Text::utf16NoBom, kWide},
                      EncodingCase {4, Id3Text::utf16BEOnly, kWide}, EncodingCase {4, Id3Text::utf8, kWide}),
    [](const testing::TestParamInfo<EncodingCase>& info) {
        // Names each instance from its version and encoding, for example v23_utf16LE for version 3
        // with little-endian UTF-16.
        return "v2" + std::to_string(info.param.version) + "_" + EncodingName(info.param.encoding);
    });

// --- how a tag is stored ---

struct StorageCase {
    const char* name;
    int version;
    std::function<void(Id3v2Builder&)> shape;  // applied before the frames are added
    FrameStorage storage;                      // of every frame
};

class ID3v2Storage : public ID3v2Read, public ::testing::WithParamInterface<StorageCase> {};

// "ÿà" stores FF E0, which unsynchronisation must split; the long texts make
// frames of more than 127 bytes, where ID3v2.4 size forms differ; the short
// track frame last is what a footer without padding used to lose.
TEST_P(ID3v2Storage, FramesReadAsIfStoredPlainly)
{
    const StorageCase& c = GetParam();
    // The same text goes in title, album and comment, so each field is checked against one value.
    // The album is stored as UTF-16LE; the other frames use the default encoding of TextBody and
    // DescribedBody.
    const QString text = QStringLiteral("ÿà Ørsted ") + QString(150, u'x');
    const FieldIds ids = IdsOf(c.version);
    Id3v2Builder tag(c.version);
    c.shape(tag);
    // Every frame gets the case's storage, so compression, grouping, data length and frame
    // unsynchronisation each apply to all four frames.
    tag.Frame(ids.title, fixture::TextBody({text}), c.storage)
        .Frame(ids.album, fixture::TextBody({text}, Id3Text::utf16LE), c.storage)
        .Frame(ids.comment, fixture::DescribedBody("eng", "", text), c.storage)
        .Frame(ids.track, fixture::TextBody({"7"}), c.storage);
    const structID3v2x record = Read(tag.Build() + fixture::Audio());
    EXPECT_EQ(record.title, text);
    EXPECT_EQ(record.album, text);
    EXPECT_EQ(record.comment, text);
    EXPECT_EQ(record.track, "7");
}

// Shapes for StorageCase. Plain leaves the header as built, so in its cases only the per-frame
// storage varies.
void Plain(Id3v2Builder&) {}
void WholeTagUnsynchronised(Id3v2Builder& tag) { tag.Unsynchronised(); }
void WithExtendedHeader(Id3v2Builder& tag) { tag.ExtendedHeader(); }
void WithBoth(Id3v2Builder& tag) { tag.ExtendedHeader().Unsynchronised(); }
void WithFooter(Id3v2Builder& tag) { tag.Footer(); }

// Cases using Plain vary only FrameStorage, and the others vary only the tag's header. Designated
// initialisers leave the unnamed FrameStorage members at their defaults.
INSTANTIATE_TEST_SUITE_P(
    AllForms, ID3v2Storage,
    ::testing::Values(StorageCase {"v22_unsynchronised", 2, WholeTagUnsynchronised, {}},
                      StorageCase {"v23_unsynchronised", 3, WholeTagUnsynchronised, {}},
                      StorageCase {"v23_extended_header", 3, WithExtendedHeader, {}},
                      StorageCase {"v23_extended_header_unsynchronised", 3, WithBoth, {}},
                      StorageCase {"v23_compressed", 3, Plain, {.compressed = true}},
                      StorageCase {"v23_grouped", 3, Plain, {.group = 7}},
                      StorageCase {"v23_compressed_grouped", 3, Plain, {.compressed = true, .group = 7}},
                      StorageCase {"v24_unsynchronised", 4, WholeTagUnsynchronised, {}},
                      StorageCase {"v24_frames_unsynchronised", 4, Plain, {.unsynchronised = true}},
                      StorageCase {"v24_extended_header", 4, WithExtendedHeader, {}},
                      StorageCase {"v24_footer_without_padding", 4, WithFooter, {}},
                      StorageCase {"v24_compressed", 4, Plain, {.compressed = true}},
                      StorageCase {"v24_compressed_unsynchronised", 4, Plain,
                                   {.compressed = true, .unsynchronised = true}},
                      StorageCase {"v24_data_length", 4, Plain, {.dataLength = true}},
                      StorageCase {"v24_grouped", 4, Plain, {.group = 7}},
                      StorageCase {"v24_plain_integer_sizes", 4, Plain, {.plainSizeInV24 = true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ID3v2Read, EncryptedFrameIsLeftOutAndTheOthersRead)
{
    // TIT2 carries an encryption method, so its text can't be read and the title stays empty. The
    // TALB behind it must still read, so the reader has to step over the encrypted frame by its
    // size.
    const QByteArray tag = Id3v2Builder(3)
                               .Frame("TIT2", fixture::TextBody({"secret"}), {.encryption = 0x80})
                               .Text("TALB", "Album")
                               .Build();
    const structID3v2x record = Read(tag + fixture::Audio());
    EXPECT_EQ(record.title, "");
    EXPECT_EQ(record.album, "Album");
}

// A frame of size 0, or one left without data once its group byte or data
// length is taken off: TagLib would stop at it.
TEST_F(ID3v2Read, EmptyFrameDoesNotHideTheFramesBehindIt)
{
    struct Case {
        const char* name;
        int version;
        FrameStorage storage;
    };
    // Each case leaves a frame with no data: a size of 0, or a body that is only the group byte,
    // or only the ID3v2.4 data length indicator.
    const Case cases[] = {
        {"size 0", 3, {}},
        {"group byte alone", 3, {.group = 1}},
        {"v2.4 group byte alone", 4, {.group = 1}},
        {"v2.4 data length alone", 4, {.dataLength = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TXXX is a frame the record does not show and TALB is one it does. In both cases the
        // empty frame must be passed over and the TIT2 behind it still read.
        for (const QByteArray id : {"TXXX", "TALB"}) {
            const QByteArray tag = Id3v2Builder(c.version).Frame(id, {}, c.storage).Text("TIT2", "Title").Build();
            EXPECT_EQ(Read(tag + fixture::Audio()).title, "Title");
        }
    }
}

// A lyrics or comment frame too short to hold its language has no text to
// check: it counts, whatever bytes follow it.
TEST_F(ID3v2Read, DescribedFrameShorterThanItsLanguageCounts)
{
    // The bytes behind the short frame are either eight zeros, like padding, or a whole TIT2
    // frame. mid(10) drops the 10-byte tag header so that only the frame remains.
    for (const QByteArray& behind : {QByteArray(8, '\0'), Id3v2Builder(3).Text("TIT2", "Title").Build().mid(10)}) {
        // The body is an encoding byte and one more byte, two bytes in all, where the language
        // alone takes three.
        const QByteArray tag = Id3v2Builder(3).Frame("USLT", "\x01X").Raw(behind).Build();
        // noLyrics 0 means the frame counts as lyrics.
        EXPECT_EQ(Read(tag + fixture::Audio()).noLyrics, 0);
    }
}

// --- which frame gives a field ---

TEST_F(ID3v2Read, ArtistFallsBackFromLeadArtistToBandConductorComposer)
{
    struct Case {
        QList<QByteArray> ids;  // in tag order, each holding its own id as text
        QString artist;
    };
    // Each frame holds its own id as text, so the artist shows which frame was used. Tag order
    // puts the lower-priority frames first, so the result follows priority, not position: TPE1,
    // then TPE2, TPE3 and TCOM. TIT2 alone gives an empty artist.
    const Case cases[] = {
        {{"TCOM", "TPE3", "TPE2", "TPE1"}, "TPE1"},
        {{"TCOM", "TPE3", "TPE2"}, "TPE2"},
        {{"TCOM", "TPE3"}, "TPE3"},
        {{"TCOM"}, "TCOM"},
        {{"TIT2"}, ""},
    };
    for (const Case& c : cases) {
        Id3v2Builder tag(3);
        for (const QByteArray& id : c.ids)
            tag.Text(id, QString::fromLatin1(id));
        EXPECT_EQ(Read(tag.Build()).artist, c.artist) << c.ids.join(' ').constData();
    }
}

// The comment shown is the one a write replaces: the COMM frame without a
// description, wherever it stands; without one, the first that is not the
// ID3v1 copy.
TEST_F(ID3v2Read, CommentIsTheUndescribedFrameElseTheFirstNotFromID3v1)
{
    struct Case {
        QList<QPair<QString, QString>> comments;  // description, text, in tag order
        QString comment;
    };
    // Only the exact-case description ID3v1 Comment is set aside. Lowercase id3v1 comment counts
    // like any other description, so in the seventh case it is the first comment and is shown.
    // When nothing else is present, a lone ID3v1 Comment is shown, and of several undescribed
    // frames the first wins.
    const Case cases[] = {
        {{{"", "plain"}}, "plain"},
        {{{"ID3v1 Comment", "from v1"}, {"", "own"}}, "own"},
        {{{"Liner notes", "notes"}, {"", "own"}}, "own"},
        {{{"iTunNORM", "0000"}, {"", "own"}, {"", "second"}}, "own"},
        {{{"id3v1 comment", "other case"}, {"", "own"}}, "own"},
        {{{"ID3v1 Comment", "from v1"}, {"ID3v1 Comment", "again"}, {"Notes", "noted"}}, "noted"},
        {{{"id3v1 comment", "other case"}, {"Notes", "noted"}}, "other case"},
        {{{"ID3v1 Comment", "from v1"}}, "from v1"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        Id3v2Builder tag(3);
        // A TIT2 frame keeps the tag from being empty when a case has no comments.
        tag.Text("TIT2", "Title");
        for (const auto& [description, text] : c.comments)
            tag.Frame("COMM", fixture::DescribedBody("eng", description, text));
        EXPECT_EQ(Read(tag.Build()).comment, c.comment) << c.comment.toStdString();
    }
}

TEST_F(ID3v2Read, GenreIsTheStoredTextInEveryVersion)
{
    for (int version : {2, 3, 4}) {
        // Parenthesised numbers, refinements, bare numbers and broken forms all come back exactly
        // as stored, with no lookup in a genre list.
        for (const QString genre : {"(17)", "(17)Rock", "Rock", "17", "(255)", "((Jazz", "(RX)(CR)"}) {
            const QByteArray tag = Id3v2Builder(version).Text(IdsOf(version).genre, genre).Build();
            EXPECT_EQ(Read(tag).genre, genre) << version;
        }
    }
}

TEST_F(ID3v2Read, YearIsTYERInID3v23AndTDRCInID3v24)
{
    // Version 3 reads only TYER, ignoring TDAT and any TDRC. Version 4 reads only TDRC, as the
    // whole stored string, and ignores TYER. Version 2 reads TYE.
    EXPECT_EQ(Read(Id3v2Builder(3).Text("TYER", "1999").Text("TDAT", "0605").Build()).year, "1999");
    EXPECT_EQ(Read(Id3v2Builder(3).Text("TDRC", "2001").Build()).year, "");
    EXPECT_EQ(Read(Id3v2Builder(4).Text("TDRC", "2001-05-06").Build()).year, "2001-05-06");
    EXPECT_EQ(Read(Id3v2Builder(4).Text("TYER", "1999").Build()).year, "");
    EXPECT_EQ(Read(Id3v2Builder(2).Text("TYE", "1998").Build()).year, "1998");
}

TEST_F(ID3v2Read, SeveralStringsOfAFrameAreJoinedWithSlash)
{
    // TextBody writes the two strings with a terminator between them, the form ID3v2.4 uses for
    // several values in one frame.
    const QByteArray tag = Id3v2Builder(4).Frame("TPE1", fixture::TextBody({"Simon", "Garfunkel"}, Id3Text::utf8)).Build();
    EXPECT_EQ(Read(tag).artist, "Simon/Garfunkel");
}

// --- the three flags ---

TEST_F(ID3v2Read, LyricsCountFromUSLTOrALyrics3Tag)
{
    const QByteArray audio = fixture::Audio();
    const QByteArray v1 = fixture::Id3v1Tag();
    // noLyrics is 0 for a USLT frame and 1 for an ID3v2 tag without lyrics, even with an ID3v1 tag
    // present. A Lyrics3 v2 or v1 block before the ID3v1 tag also gives 0, even though there is no
    // ID3v2 tag and the state is noTag.
    EXPECT_EQ(Read(Id3v2Builder(3).Frame("USLT", fixture::DescribedBody("eng", "", "la")).Build() + audio).noLyrics, 0);
    EXPECT_EQ(Read(Id3v2Builder(3).Text("TIT2", "t").Build() + audio + v1).noLyrics, 1);
    EXPECT_EQ(Read(audio + fixture::Lyrics3v2Tag({{"LYR", "la la"}}) + v1, State::noTag).noLyrics, 0);
    EXPECT_EQ(Read(audio + fixture::Lyrics3v1Tag("la la") + v1, State::noTag).noLyrics, 0);
}

TEST_F(ID3v2Read, PictureCountsOnlyWithPictureData)
{
    // noPicture is 0 only when a picture frame carries image bytes; an APIC with empty data counts
    // as no picture. The version 2 PIC frame, with its three-character format, counts like APIC.
    EXPECT_EQ(Read(Id3v2Builder(3).Frame("APIC", fixture::PictureBody("image/jpeg", "\xff\xd8 jpeg")).Build()).noPicture, 0);
    EXPECT_EQ(Read(Id3v2Builder(3).Frame("APIC", fixture::PictureBody("image/jpeg", {})).Build()).noPicture, 1);
    EXPECT_EQ(Read(Id3v2Builder(2).Frame("PIC", fixture::PictureBodyV22("JPG", "\xff\xd8 jpeg")).Build()).noPicture, 0);
    EXPECT_EQ(Read(Id3v2Builder(3).Text("TIT2", "t").Build()).noPicture, 1);
}

TEST_F(ID3v2Read, FramesOfNoFieldAmongTheFieldsChangeNothing)
{
    // Frames the record does not show, before, between and after its own,
    // in every version; a broken one of them still makes the tag unreadable.
    for (int version : {2, 3, 4}) {
        // Version 2 needs the three-character ids for the foreign, private and encoder frames.
        const QByteArray foreign = version == 2 ? "TXX" : "TXXX";
        const QByteArray privateId = version == 2 ? "CRM" : "PRIV";
        Id3v2Builder tag(version);
        tag.Frame(foreign, fixture::TextBody({"replaygain", "-6 dB"}))
            .Frame(privateId, QByteArray(300, 'p'));
        const Id3v2Builder fields = AllFields(version, kLatin, Id3Text::latin1);
        QByteArray bytes = fields.Build();
        // mid(10, TagEnd - 10) takes only the frames of the fields tag, without its 10-byte header
        // or anything after the tag's end. This puts them between the foreign and private frames
        // and TENC.
        tag.Raw(bytes.mid(10, int(fixture::TagEnd(bytes)) - 10)).Text(version == 2 ? "TEN" : "TENC", "encoder");
        // A lyrics frame after all the others checks that frames behind the fields still set the
        // flags.
        tag.Frame(version == 2 ? "ULT" : "USLT", fixture::DescribedBody("eng", "", "la"));
        const structID3v2x record = Read(tag.Build() + fixture::Audio());
        ExpectAllFields(record, kLatin);
        EXPECT_EQ(record.noLyrics, 0) << version;
    }
    {
        // A compressed PRIV whose declared length and body don't form a valid stream. Unlike an
        // undecodable text frame, this makes the whole tag unreadable, so even the TIT2 before it
        // is not shown.
        FrameStorage broken;
        broken.compressed = true;
        broken.declaredLength = 5;
        const QByteArray bytes = Id3v2Builder(3).Text("TIT2", "t").Frame("PRIV", "not zlib", broken).Build();
        EXPECT_EQ(Read(bytes + fixture::Audio(), State::unreadable).title, "");
    }
}

TEST_F(ID3v2Read, FileWithoutTagReadsEmpty)
{
    // The ID3v1 title must not show up in the ID3v2 record.
    fixture::Id3v1Fields v1;
    v1.title = "v1 title";
    const structID3v2x record = Read(fixture::Audio() + fixture::Id3v1Tag(v1), State::noTag);
    EXPECT_EQ(record.title, "");
    EXPECT_EQ(record.genre, "");
    // With no tag, all three flags are 1.
    EXPECT_EQ(record.noTag, 1);
    EXPECT_EQ(record.noLyrics, 1);
    EXPECT_EQ(record.noPicture, 1);
}

TEST_F(ID3v2Read, OpenFileServesTheReader)
{
    const QString path = folder.Write("song.mp3", AllFields(3, kLatin, Id3Text::latin1).Build());
    // The overload taking an open CReadOnlyFile must fill the record just as the path overload
    // does.
    const CReadOnlyFile file(path);
    structID3v2x record;
    EXPECT_EQ(ReadID3v2Tag(file, record), State::tag);
    ExpectAllFields(record, kLatin);
}

TEST_F(ID3v2Read, ReaderSetsOnlyTheTagMembers)
{
    // mpeg is set before the read and must survive it, while noTag, set to 0 beforehand, must
    // become 1 for a file without a tag.
    structszMpgHeader mpeg;
    structID3v2x record;
    record.mpeg = &mpeg;
    record.noTag = 0;
    // Read writes song.mp3 with audio alone and checks it. The direct call below then reads that
    // same file into the prepared record.
    Read(fixture::Audio(), State::noTag);
    ReadID3v2Tag(folder.Path("song.mp3"), record);
    EXPECT_EQ(record.mpeg, &mpeg);
    EXPECT_EQ(record.noTag, 1);
}

// --- bad input: reported as no tag, never a crash, the file unchanged ---

QByteArray Header(char version, char flags, const QByteArray& size)
{
    // Builds a tag header by hand from ID3, the major version, revision 0, the flags and the size
    // bytes as given. This lets cases put in values the builder would not write.
    return QByteArray("ID3") + version + '\0' + flags + size;
}

QByteArray BigEndian32(quint32 value)
{
    // Makes four big-endian bytes by way of hex. For example, 5 gives "5", padded to "00000005",
    // which is the bytes 00 00 00 05. Every quint32 fits in eight hex digits.
    return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
}

// A ID3v2.3 frame with the compression flag, its inflated size as given.
QByteArray V3Compressed(const QByteArray& id, quint32 inflatedSize, const QByteArray& stream)
{
    // The frame size counts the 4-byte inflated size as well as the stream, so a 20-byte stream
    // gives size 24. The flag bytes 00 80 set the ID3v2.3 compression flag, which lives in the
    // second flag byte.
    return id + BigEndian32(quint32(stream.size()) + 4) + QByteArray("\x00\x80", 2) + BigEndian32(inflatedSize) + stream;
}

TEST_F(ID3v2Read, UnreadableTagsReadWithEmptyFields)
{
    const QByteArray audio = fixture::Audio();
    // 32 MiB of zeros deflates to a small stream. The cases below declare inflated sizes far below
    // it or in the gigabytes, so the reader must not rely on either the stream or the declared
    // size.
    QByteArray zeros(32 << 20, '\0');
    const QByteArray bomb = fixture::Deflate(zeros);
    // The uncompressed buffer is released once deflated, before the cases are built.
    zeros.clear();
    struct Case {
        const char* name;
        QByteArray bytes;
        State state;
    };
    // The cases run from the start of the file (empty, too short, header cut off) through the
    // header's size, version and flags to extended headers and compressed frames. Each one expects
    // noTag or unreadable.
    const Case cases[] = {
        {"empty file", {}, State::noTag},
        {"short file", "ID", State::noTag},
        {"header cut off", QByteArrayLiteral("ID3\x03\x00"), State::unreadable},
        {"small file without tag", QByteArray(100, 'x'), State::noTag},
        {"size beyond the end", Id3v2Builder(3).Text("TIT2", "Title").DeclaredSize(5000).Build() + audio.left(100),
         State::unreadable},
        {"size field not synchsafe", Header(3, 0, QByteArrayLiteral("\x00\x00\x80\x00")) + audio, State::unreadable},
        {"unknown version", Header(5, 0, QByteArrayLiteral("\x00\x00\x00\x10")) + QByteArray(16, '\0') + audio, State::unreadable},
        {"compressed v2.2 tag", Header(2, 0x40, QByteArrayLiteral("\x00\x00\x00\x10")) + QByteArray(16, '\0') + audio,
         State::unreadable},
        {"v2.3 extended header too big", Id3v2Builder(3).ExtendedHeader(5000).Text("TIT2", "T").Build() + audio,
         State::unreadable},
        {"v2.4 extended header too big", Id3v2Builder(4).ExtendedHeader(5000).Text("TIT2", "T").Build() + audio,
         State::unreadable},
        {"extended header in a tiny tag", Id3v2Builder(3).ExtendedHeader().DeclaredSize(2).Build() + audio,
         State::unreadable},
        {"frame inflating beyond its declared size", Id3v2Builder(3).Raw(V3Compressed("PRIV", 1024, bomb)).Build() + audio,
         State::unreadable},
        {"frame declaring gigabytes", Id3v2Builder(3).Raw(V3Compressed("PRIV", 0xc0000000, bomb)).Build() + audio,
         State::unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const structID3v2x record = Read(c.bytes, c.state);
        // Every case here expects a state other than tag, so each one checks for an empty title
        // and noTag 1.
        if (c.state != State::tag) {
            EXPECT_EQ(record.title, "");
            EXPECT_EQ(record.noTag, 1);
        }
    }
}

// One damaged frame does not hide the frames before it: the tag reads up to
// it, and the frame and those behind it are not shown.
struct DamagedFrameCase {
    const char* name;
    int version;
    QByteArray damaged;  // the frame bytes standing between an album and an artist frame
};

class ID3v2DamagedFrame : public ID3v2Read, public ::testing::WithParamInterface<DamagedFrameCase> {};

// The tag of a case: an album frame, the case's frame, an artist frame.
QByteArray AroundAlbumAndArtist(const DamagedFrameCase& c)
{
    // The case's bytes go in raw between two frames the builder writes correctly, so which of
    // those two the reader shows tells where it stopped.
    return Id3v2Builder(c.version).Text("TALB", "Album").Raw(c.damaged).Text("TPE1", "Artist").Padding(64).Build();
}

TEST_P(ID3v2DamagedFrame, FramesBeforeTheDamageAreShown)
{
    // The album before the damage is kept, while title and artist are not. noTag stays 0 because a
    // tag was found.
    const structID3v2x record = Read(AroundAlbumAndArtist(GetParam()) + fixture::Audio(), State::damaged);
    EXPECT_EQ(record.album, "Album");
    EXPECT_EQ(record.title, "");
    EXPECT_EQ(record.artist, "");
    EXPECT_EQ(record.noTag, 0);
}

const QByteArray kTitleBody = fixture::TextBody({"Title"});

// The cases are a TIT2 whose declared size runs past the tag, a compressed frame whose stream is
// not zlib, and an ID3v2.4 frame with the compression flag but no data length indicator.
INSTANTIATE_TEST_SUITE_P(
    Damage, ID3v2DamagedFrame,
    ::testing::Values(
        DamagedFrameCase {"size_beyond_the_tag", 3, QByteArray("TIT2\x00\x00\x0f\xa0\x00\x00", 10) + kTitleBody},
        DamagedFrameCase {"broken_compressed_stream", 3, V3Compressed("TIT2", 100, "not a zlib stream")},
        DamagedFrameCase {"v24_compressed_without_data_length", 4,
                          QByteArray("TIT2", 4) + fixture::Synchsafe(quint32(fixture::Deflate(kTitleBody).size()))
                              + QByteArray("\x00\x08", 2) + fixture::Deflate(kTitleBody)}),
    [](const auto& info) { return std::string(info.param.name); });

// Text that does not decode in the frame's encoding, or in an encoding that
// does not exist, is not what the frame holds: it is never shown as some
// other text. The frames around it read as ever.
class ID3v2UndecodableText : public ID3v2Read, public ::testing::WithParamInterface<DamagedFrameCase> {};

TEST_P(ID3v2UndecodableText, FrameIsNotShownAndTheOthersAre)
{
    // Unlike a damaged frame, the state stays tag and the artist frame behind is read, so reading
    // goes on past the bad frame.
    const structID3v2x record = Read(AroundAlbumAndArtist(GetParam()) + fixture::Audio());
    EXPECT_EQ(record.album, "Album");
    EXPECT_EQ(record.title, "");
    EXPECT_EQ(record.comment, "");
    EXPECT_EQ(record.artist, "Artist");
}

// A ID3v2.3 or 2.4 frame: id, size (synchsafe in ID3v2.4), no flags, data.
QByteArray RawFrame(int version, const QByteArray& id, const QByteArray& data)
{
    // Only version 4 uses synchsafe sizes. For data under 128 bytes both forms give the same
    // bytes.
    const QByteArray size = version == 4 ? fixture::Synchsafe(quint32(data.size())) : BigEndian32(quint32(data.size()));
    // Two zero flag bytes mean no compression, grouping or unsynchronisation.
    return id + size + QByteArray(2, '\0') + data;
}

// Each body starts with the text encoding byte, followed by text that the case name says fails to
// decode. In the first case, the bytes of a whole TPE1 frame stand as TIT2's body, so that frame's
// first byte is taken as the encoding.
INSTANTIATE_TEST_SUITE_P(
    Text, ID3v2UndecodableText,
    ::testing::Values(
        DamagedFrameCase {"spliced_header_as_encoding", 3, RawFrame(3, "TIT2", QByteArray("TPE1\x00\x00\x00\x06\x00\x00\x00Name", 17))},
        DamagedFrameCase {"v23_utf16be_unpaired_surrogate", 3, RawFrame(3, "TIT2", QByteArray("\x02\x00T\xd8\x00", 5))},
        DamagedFrameCase {"v23_broken_utf8", 3, RawFrame(3, "TIT2", QByteArray("\x03Ti\xc3tle", 7))},
        DamagedFrameCase {"v24_unknown_encoding", 4, RawFrame(4, "TIT2", QByteArray("\x04Title", 6))},
        DamagedFrameCase {"utf16_cut_inside_a_character", 3, RawFrame(3, "TIT2", QByteArray("\x01\xff\xfeT\x00i", 6))},
        DamagedFrameCase {"utf16_shifted_by_a_byte", 3, RawFrame(3, "TIT2", QByteArray("\x01\x00\xff\xfeT\x00i\x00", 8))},
        DamagedFrameCase {"utf16_unpaired_surrogate", 3, RawFrame(3, "TIT2", QByteArray("\x01\xff\xfe\x00\xd8T\x00", 7))},
        DamagedFrameCase {"v24_broken_utf8", 4, RawFrame(4, "TIT2", QByteArray("\x03Ti\xc3tle", 7))},
        DamagedFrameCase {"comment_in_unknown_encoding", 3, RawFrame(3, "COMM", QByteArray("\x07eng\x00note", 9))},
        DamagedFrameCase {"comment_utf16_cut", 3, RawFrame(3, "COMM", QByteArray("\x01eng\xff\xfe\x00\x00\xff\xfen", 11))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ID3v2Read, TextThatDecodesIsShown)
{
    struct Case {
        const char* name;
        int version;
        QByteArray body;
        QString title;
    };
    // These cases must decode. Trailing terminators are dropped, and a surrogate pair or four-byte
    // UTF-8 gives one character. UTF-16BE and UTF-8 read in version 3 as well as 4, and strings
    // after a terminator are joined with a slash. The first string's byte order mark governs later
    // strings, and UTF-16 with no mark reads as little-endian.
    const Case cases[] = {
        {"stray final zero byte", 3, QByteArray("\x01\xff\xfeT\x00i\x00\x00", 8), "Ti"},
        {"terminated twice", 3, QByteArray("\x01\xff\xfeT\x00\x00\x00\x00\x00", 9), "T"},
        {"surrogate pair", 3, QByteArray("\x01\xff\xfe\x3c\xd8\xb5\xdf", 7), QStringLiteral("\U0001F3B5")},
        {"big-endian without mark", 4, QByteArray("\x02\x00T\x00i", 5), "Ti"},
        {"utf8 of four bytes", 4, QByteArray("\x03\xf0\x9f\x8e\xb5", 5), QStringLiteral("\U0001F3B5")},
        {"v2.3 big-endian", 3, QByteArray("\x02\x00T\x00i", 5), "Ti"},
        {"v2.3 big-endian strings", 3, QByteArray("\x02\x00T\x00\x00\x00i\x00\x00", 9), "T/i"},
        {"v2.3 utf8", 3, QByteArray("\x03Title", 6), "Title"},
        {"v2.3 utf8 strings", 3, QByteArray("\x03" "Caf\xc3\xa9\x00\xf0\x9f\x8e\xb5\x00", 11),
         QStringLiteral("Café/\U0001F3B5")},
        {"later strings read with the first's mark", 3, QByteArray("\x01\xfe\xff\x00T\x00\x00\x00i\x00\x00\x00s", 13),
         "T/i/s"},
        {"little-endian without any mark", 3, QByteArray("\x01T\x00\x00\x00i\x00", 7), "T/i"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The TALB after the case's frame checks that reading carried on normally.
        const QByteArray tag = Id3v2Builder(c.version).Frame("TIT2", c.body).Text("TALB", "Album").Build();
        const structID3v2x record = Read(tag + fixture::Audio());
        EXPECT_EQ(record.title, c.title);
        EXPECT_EQ(record.album, "Album");
    }
}

TEST_F(ID3v2Read, UnreadableFileThrowsFileError)
{
    const QString path = folder.Write("locked.mp3", Id3v2Builder(3).Text("TIT2", "T").Build());
    // Mode 0 takes every permission bit off the file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    // Only the file's own mode may keep the reader out.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.Path({})).constData(), 0755), 0);
    // Runs without privileges because a privileged process is not held back by file mode bits. The
    // outcome comes back as a code: 0 if access was denied, as expected.
    const int result = fixture::RunWithoutPrivileges([&] {
        structID3v2x record;
        try {
            ReadID3v2Tag(path, record);
        } catch (const FileError& error) {
            return error.cause() == FileCause::accessDenied ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(result, 0) << "1: read anyway, 2: another cause";
}

TEST_F(ID3v2Read, MissingFileThrowsFileError)
{
    structID3v2x record;
    // A path that does not exist throws FileError; unlike the locked-file test, the cause is not
    // checked.
    EXPECT_THROW(ReadID3v2Tag(folder.Path("missing.mp3"), record), FileError);
}

}  // namespace
