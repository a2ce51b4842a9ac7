/*
 * Tests for WriteID3v2Fields, which writes the seven text fields of an ID3v2 tag. Each field set
 * to a text replaces its frames, and each field set to empty removes them; every other frame goes
 * back byte for byte. Tags are built with Id3v2Builder, and their frames are compared through
 * PlainFrames. ReadRecord checks that the project's reader and TagLib agree on each result.
 * Further tests cover the choice of text encoding, versions 2.2 to 2.4, in-place writes versus a
 * rewrite through a new file, and the tags that are refused, which stay unchanged.
 */
#include "tags/ID3v2Error.h"
#include "tags/ID3v2Tag.h"

#include "ID3v2ReadAgreement.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"
#include "model/FileError.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using fixture::Id3Text;
using fixture::Id3v2Builder;
using fixture::PlainFrames;

namespace {

// lstat does not follow links, so on a symlink it describes the link itself; the link test relies
// on that to see that the link stayed a link.
struct stat StatOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    return status;
}

// The record of the file, which TagLib's read of it must give too.
structID3v2x ReadRecord(const QString& path)
{
    structID3v2x record;
    ReadID3v2Tag(path, record);
    // A non-empty disagreement fails the current test, but the record is still returned so later
    // checks run.
    EXPECT_EQ(agreement::Disagreement(path, fixture::ReadFile(path)), "");
    return record;
}

// A title write to `path` is refused for `reason`, and the file stays as it was.
void ExpectRefused(const QString& path, ID3v2Error::Reason reason, FileCause cause)
{
    // Only an ID3v2Error is caught; any other exception escapes and fails the test, and a write
    // that throws nothing is reported as written.
    const QByteArray before = fixture::ReadFile(path);
    try {
        WriteID3v2Fields(path, {.title = "New"});
        ADD_FAILURE() << "written";
    } catch (const ID3v2Error& error) {
        EXPECT_EQ(error.reason(), reason);
        EXPECT_EQ(error.cause(), cause);
    }
    EXPECT_EQ(fixture::ReadFile(path), before);
}

// Frames no field write may touch; the ids depend on the version.
QList<QByteArray> KeptIds(int version)
{
    // Besides frames common to both versions, ID3v2.3 keeps frames that exist only in that
    // version; ZQXW is an id no tag engine knows.
    if (version == 3)
        return {"APIC", "EQUA", "RVAD", "TRDA", "TSIZ", "TSOA", "ZQXW", "PRIV"};
    return {"APIC", "RVA2", "TSOA", "ZQXW", "PRIV"};
}

// A tag with every field and frames that must survive any field write.
QByteArray RichTag(int version)
{
    // Every one of the seven fields is present, so writing one field shows that the other six are
    // read back unchanged.
    Id3v2Builder tag(version);
    tag.Text("TIT2", "Title").Text("TPE1", "Artist").Text("TALB", "Album");
    // The year lives in TDRC in ID3v2.4 and in TYER in ID3v2.3.
    tag.Text(version == 4 ? "TDRC" : "TYER", "1999");
    tag.Frame("COMM", fixture::DescribedBody("eng", "", "Comment")).Text("TRCK", "3/12").Text("TCON", "(17)Rock");
    tag.Frame("APIC", fixture::PictureBody("image/png", "\x89PNG picture bytes"));
    if (version == 3) {
        tag.Frame("EQUA", QByteArray("\x10\x80\x40\x01\x02", 5)).Frame("RVAD", QByteArray("\x03\x10\x01\x00\x01\x00", 6));
        tag.Text("TRDA", "June 5-6, 1999").Text("TSIZ", "123456");
    } else {
        tag.Frame("RVA2", QByteArray("track\x00\x01\x00\x10\x00", 10));
    }
    tag.Text("TSOA", "Album, The").Frame("ZQXW", "an unknown frame").Frame("PRIV", QByteArray("owner\x00\x01\x02", 8));
    // 512 bytes of padding leave room for short texts, so the loop below exercises in-place writes
    // as well.
    return tag.Padding(512).Build();
}

class ID3v2Write : public ::testing::Test {
protected:
    QString WriteMp3(const QByteArray& tag, const QByteArray& appended = {})
    {
        // Kept in a member so tests can check that the file still ends with the same audio.
        audio = fixture::Audio();
        return folder.Write("song.mp3", tag + audio + appended);
    }

    fixture::TestFolder folder;
    QByteArray audio;
};

// --- the write pattern, field by field ---

struct FieldCase {
    const char* name;
    // Pointer to the optional input field a write sets; pointer to the record member it reads back
    // as.
    std::optional<QString> ID3v2Fields::*field;
    QString structID3v2x::*member;
};

// The seven fields in the same order as the record members, so a test can loop over both sides
// together.
const FieldCase kFields[] = {
    {"title", &ID3v2Fields::title, &structID3v2x::title},
    {"artist", &ID3v2Fields::artist, &structID3v2x::artist},
    {"album", &ID3v2Fields::album, &structID3v2x::album},
    {"year", &ID3v2Fields::year, &structID3v2x::year},
    {"comment", &ID3v2Fields::comment, &structID3v2x::comment},
    {"track", &ID3v2Fields::track, &structID3v2x::track},
    {"genre", &ID3v2Fields::genre, &structID3v2x::genre},
};

TEST_F(ID3v2Write, EachFieldIsReplacedOrRemovedAndNothingElseChanges)
{
    // 2 versions × 7 fields × 2 texts gives 28 writes, each on a fresh file.
    for (int version : {3, 4}) {
        for (const FieldCase& field : kFields) {
            // The first text holds Latin-1 and Cyrillic letters, so it needs UTF-16; the empty
            // text removes the field.
            for (const QString text : {"New Ørsted Дмитрий", ""}) {
                SCOPED_TRACE(QString("v2.%1 %2 \"%3\"").arg(version).arg(field.name, text).toStdString());
                const QString path = WriteMp3(RichTag(version), fixture::Id3v1Tag());
                const QByteArray before = fixture::ReadFile(path);
                const structID3v2x old = ReadRecord(path);
                ID3v2Fields fields;
                // Only the field under test is set; the others stay empty optionals and must not
                // be touched.
                fields.*field.field = text;
                WriteID3v2Fields(path, fields);

                const QByteArray after = fixture::ReadFile(path);
                const structID3v2x now = ReadRecord(path);
                EXPECT_EQ(after[3], char(version));
                for (const FieldCase& other : kFields)
                    EXPECT_EQ(now.*other.member, &other == &field ? text : old.*other.member) << other.name;
                EXPECT_EQ(now.noPicture, 0);
                for (const QByteArray& id : KeptIds(version))
                    EXPECT_EQ(PlainFrames(after, id), PlainFrames(before, id)) << id.constData();
                // Audio and the ID3v1 tag behind the ID3v2 tag are untouched.
                EXPECT_TRUE(after.endsWith(audio + fixture::Id3v1Tag()));
            }
        }
    }
}

TEST_F(ID3v2Write, NewTextIsISO88591WhenItFitsAndUTF16Otherwise)
{
    for (int version : {3, 4}) {
        const QString path = WriteMp3(Id3v2Builder(version).Padding(100).Build());
        // "Café Ørsted" fits Latin-1; the Cyrillic and Chinese album does not.
        WriteID3v2Fields(path, {.title = "Café Ørsted", .album = "Дмитрий 北京"});
        const QByteArray file = fixture::ReadFile(path);
        EXPECT_EQ(PlainFrames(file, "TIT2"), QList<QByteArray> {fixture::TextBody({"Café Ørsted"})});
        // ID3v2.4 gets UTF-16 here as well, not UTF-8.
        EXPECT_EQ(PlainFrames(file, "TALB"), QList<QByteArray> {fixture::TextBody({"Дмитрий 北京"}, Id3Text::utf16LE)});
    }
}

// A new artist replaces TPE1 alone: TPE2, TPE3 and TCOM are other fields
// the artist is only read from when there is no TPE1. An empty artist
// removes all four, so the artist then reads as empty.
TEST_F(ID3v2Write, ArtistReplacesTPE1AndAnEmptyArtistRemovesAllFourArtistFrames)
{
    struct Case {
        const char* name;
        QString artist;
        QList<QByteArray> tpe1;
        bool othersKept;
    };
    const Case cases[] = {
        {"new artist", "Someone", {fixture::TextBody({"Someone"})}, true},
        {"empty artist", "", {}, false},
    };
    for (int version : {3, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("v2.%1 %2").arg(version).arg(c.name).toStdString());
            const QByteArray tag = Id3v2Builder(version)
                                       .Text("TCOM", "Composer")
                                       .Text("TPE3", "Conductor")
                                       .Text("TPE2", "Band")
                                       .Text("TPE1", "Lead")
                                       .Build();
            const QString path = WriteMp3(tag);
            WriteID3v2Fields(path, {.artist = c.artist});
            const QByteArray file = fixture::ReadFile(path);
            // A new artist leaves exactly one TPE1 frame; an empty one leaves none.
            EXPECT_EQ(PlainFrames(file, "TPE1"), c.tpe1);
            for (const char* id : {"TPE2", "TPE3", "TCOM"})
                EXPECT_EQ(PlainFrames(file, id), c.othersKept ? PlainFrames(tag, id) : QList<QByteArray> {}) << id;
            // With all four frames gone the artist reads as empty; otherwise the new TPE1 wins
            // over the kept TPE2, TPE3 and TCOM.
            EXPECT_EQ(ReadRecord(path).artist, c.artist);
        }
    }
}

TEST_F(ID3v2Write, EmptyTitleRemovesEveryTitleFrame)
{
    // Two TIT2 frames with a TALB between them: removing the title must take both and leave the
    // TALB.
    const QString path = WriteMp3(Id3v2Builder(3).Text("TIT2", "One").Text("TALB", "A").Text("TIT2", "Two").Build());
    WriteID3v2Fields(path, {.title = ""});
    const QByteArray file = fixture::ReadFile(path);
    EXPECT_TRUE(PlainFrames(file, "TIT2").isEmpty());
    EXPECT_EQ(PlainFrames(file, "TALB").size(), 1);
}

TEST_F(ID3v2Write, GenreAndTrackAreStoredAsGiven)
{
    for (int version : {3, 4}) {
        // The genre goes into TCON as given: no translation between a numeric reference and a
        // name, in either direction.
        for (const QString genre : {"(17)", "(17)Rock", "17", "Rock", "Drum & Bass"}) {
            // The existing TCON of "(12)" must be replaced, not kept next to the new one.
            const QString path = WriteMp3(Id3v2Builder(version).Text("TCON", "(12)").Build());
            WriteID3v2Fields(path, {.track = "3/12", .genre = genre});
            const QByteArray file = fixture::ReadFile(path);
            EXPECT_EQ(PlainFrames(file, "TCON"), QList<QByteArray> {fixture::TextBody({genre})}) << genre.toStdString();
            EXPECT_EQ(PlainFrames(file, "TRCK"), QList<QByteArray> {fixture::TextBody({"3/12"})});
            EXPECT_EQ(ReadRecord(path).genre, genre);
        }
    }
}

// --- comments ---

QByteArray Comment(const QByteArray& language, const QString& description, const QString& text)
{
    return fixture::DescribedBody(language, description, text);
}

TEST_F(ID3v2Write, CommentTouchesOnlyCommentsWithoutDescription)
{
    struct Case {
        const char* name;
        QString comment;
        bool removeAll;
        QList<QByteArray> left;  // the COMM frames afterwards, in tag order
    };
    // Only the two frames without a description, english and german, are comments this writer
    // owns; the described ones belong to other uses.
    const QByteArray v1 = Comment("eng", "ID3v1 Comment", "from v1");
    const QByteArray notes = Comment("eng", "Notes", "noted");
    const QByteArray english = Comment("eng", "", "old");
    const QByteArray german = Comment("deu", "", "alt");
    // A new comment drops both undescribed frames and appends one with language "XXX" at the end.
    // emptyCommentRemovesAll matters only for an empty comment, where it also removes the
    // described frames.
    const Case cases[] = {
        {"replace", "x", false, {v1, notes, Comment("XXX", "", "x")}},
        {"replace even when all are to be removed", "x", true, {v1, notes, Comment("XXX", "", "x")}},
        {"remove", "", false, {v1, notes}},
        {"remove all", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteMp3(Id3v2Builder(3)
                                          .Frame("COMM", v1)
                                          .Frame("COMM", english)
                                          .Frame("COMM", notes)
                                          .Frame("COMM", german)
                                          .Build());
        WriteID3v2Fields(path, {.comment = c.comment, .emptyCommentRemovesAll = c.removeAll});
        EXPECT_EQ(PlainFrames(fixture::ReadFile(path), "COMM"), c.left);
    }
}

TEST_F(ID3v2Write, CommentBesideTheID3v1CommentIsReadBack)
{
    // The frame described "ID3v1 Comment" is kept, so after the write the tag holds two COMM
    // frames, and the reader must choose the new undescribed one.
    const QString path = WriteMp3(Id3v2Builder(3).Frame("COMM", Comment("eng", "ID3v1 Comment", "from v1")).Build());
    WriteID3v2Fields(path, {.comment = "x"});
    EXPECT_EQ(PlainFrames(fixture::ReadFile(path), "COMM").size(), 2);
    EXPECT_EQ(ReadRecord(path).comment, "x");
}

// --- versions ---

TEST_F(ID3v2Write, TagKeepsItsVersion)
{
    for (int version : {3, 4}) {
        const QString path = WriteMp3(RichTag(version));
        // A year must land in the frame of the tag's own version, and the other version's frame
        // must not appear.
        WriteID3v2Fields(path, {.year = "2005"});
        const QByteArray file = fixture::ReadFile(path);
        EXPECT_EQ(file[3], char(version));
        EXPECT_EQ(PlainFrames(file, version == 4 ? "TDRC" : "TYER"), QList<QByteArray> {fixture::TextBody({"2005"})});
        EXPECT_TRUE(PlainFrames(file, version == 4 ? "TYER" : "TDRC").isEmpty());
    }
}

TEST_F(ID3v2Write, ID3v22TagIsWrittenAsID3v23)
{
    // A full ID3v2.2 tag with three-letter ids, a UTF-16 album, a picture and lyrics.
    const QString path = WriteMp3(Id3v2Builder(2)
                                      .Text("TT2", "Title")
                                      .Text("TP1", "Artist")
                                      .Text("TAL", "Album", Id3Text::utf16LE)
                                      .Text("TYE", "1998")
                                      .Frame("COM", fixture::DescribedBody("eng", "", "Comment"))
                                      .Text("TRK", "4")
                                      .Text("TCO", "(17)")
                                      .Frame("PIC", fixture::PictureBodyV22("PNG", "\x89PNG bytes"))
                                      .Frame("ULT", fixture::DescribedBody("eng", "", "la la"))
                                      .Padding(200)
                                      .Build());
    const structID3v2x old = ReadRecord(path);
    // Only the track is written, yet the whole tag comes back as ID3v2.3.
    WriteID3v2Fields(path, {.track = "5"});
    const QByteArray file = fixture::ReadFile(path);
    ASSERT_EQ(file[3], '\x03');
    QList<QByteArray> ids;
    for (const fixture::RawFrame& frame : PlainFrames(file))
        ids.append(frame.id);
    // The frames keep their order under their ID3v2.3 ids, and the rewritten track comes last,
    // after the others.
    EXPECT_EQ(ids, (QList<QByteArray> {"TIT2", "TPE1", "TALB", "TYER", "COMM", "TCON", "APIC", "USLT", "TRCK"}));
    // The three-letter picture format "PNG" becomes the MIME type "image/png".
    EXPECT_EQ(PlainFrames(file, "APIC"), QList<QByteArray> {fixture::PictureBody("image/png", "\x89PNG bytes")});
    const structID3v2x now = ReadRecord(path);
    EXPECT_EQ(now.title, old.title);
    EXPECT_EQ(now.album, "Album");
    EXPECT_EQ(now.year, "1998");
    EXPECT_EQ(now.comment, "Comment");
    EXPECT_EQ(now.genre, "(17)");
    EXPECT_EQ(now.track, "5");
    EXPECT_EQ(now.noLyrics, 0);
    EXPECT_EQ(now.noPicture, 0);
}

// Other taggers write UTF-8 and UTF-16BE into ID3v2.3 (and 2.2) tags, though
// only ID3v2.4 has them. A write keeps their text and stores it as UTF-16,
// which every ID3v2.3 reader knows.
TEST_F(ID3v2Write, UTF8AndUTF16BEInAID3v23OrID3v22TagAreKeptAsUTF16)
{
    // The title holds a character outside the Basic Multilingual Plane, so UTF-16 surrogate pairs
    // are involved.
    const QString title = QStringLiteral("Café Дмитрий \U0001F3B5");
    const QString album = QStringLiteral("北京 Ørsted");
    const QString comment = QStringLiteral("Grüße");
    // Version 2 starts as ID3v2.2 and is converted to ID3v2.3; version 3 is rewritten as is.
    for (int version : {2, 3}) {
        SCOPED_TRACE(version);
        const bool v22 = version == 2;
        const QString path = WriteMp3(Id3v2Builder(version)
                                          .Text(v22 ? "TT2" : "TIT2", title, Id3Text::utf8)
                                          .Text(v22 ? "TAL" : "TALB", album, Id3Text::utf16BEOnly)
                                          .Frame(v22 ? "COM" : "COMM", fixture::DescribedBody("eng", "Notes", comment, Id3Text::utf8))
                                          .Padding(200)
                                          .Build());
        // Only the artist is written; the title, album and comment frames are the ones whose
        // encoding changes.
        WriteID3v2Fields(path, {.artist = "Artist"});
        const QByteArray file = fixture::ReadFile(path);
        EXPECT_EQ(file[3], '\x03');
        EXPECT_EQ(PlainFrames(file, "TIT2"), QList<QByteArray> {fixture::TextBody({title}, Id3Text::utf16LE)});
        // TagLib renders the frames of a ID3v2.2 tag anew, little-endian.
        EXPECT_EQ(PlainFrames(file, "TALB"),
                  QList<QByteArray> {fixture::TextBody({album}, v22 ? Id3Text::utf16LE : Id3Text::utf16BE)});
        EXPECT_EQ(PlainFrames(file, "COMM"),
                  QList<QByteArray> {fixture::DescribedBody("eng", "Notes", comment, Id3Text::utf16LE)});
        // The decoded text must survive the change of encoding exactly.
        const structID3v2x record = ReadRecord(path);
        EXPECT_EQ(record.title, title);
        EXPECT_EQ(record.album, album);
        EXPECT_EQ(record.comment, comment);
        EXPECT_EQ(record.artist, "Artist");
    }
}

TEST_F(ID3v2Write, StoredFormsAreWrittenBackPlain)
{
    // A tag using an extended header, a compressed frame and unsynchronisation; the "ÿ" in both
    // texts is byte 0xFF in Latin-1, which unsynchronisation alters.
    const QString path = WriteMp3(Id3v2Builder(3)
                                      .ExtendedHeader()
                                      .Frame("TALB", fixture::TextBody({"ÿà Album"}), {.compressed = true})
                                      .Text("TPE1", "ÿà Artist")
                                      .Unsynchronised()
                                      .Padding(300)
                                      .Build());
    WriteID3v2Fields(path, {.title = "Title"});
    const QByteArray file = fixture::ReadFile(path);
    // Header byte 5 holds the tag flags; all are cleared, so no extended header and no
    // unsynchronisation remain.
    EXPECT_EQ(file[5], '\0');  // no flags
    // The compressed frame is stored uncompressed, with its text unchanged.
    EXPECT_EQ(PlainFrames(file, "TALB"), QList<QByteArray> {fixture::TextBody({"ÿà Album"})});
    EXPECT_EQ(PlainFrames(file, "TPE1"), QList<QByteArray> {fixture::TextBody({"ÿà Artist"})});
    EXPECT_TRUE(file.endsWith(audio));
}

// --- frames of fields not written ---

// Frames the tag engine would misread or render differently: a URL frame
// it takes for a text frame, text it cannot decode, ids it does not know,
// flags its renderer drops.
struct StoredFrame {
    const char* name;
    QByteArray id;
    QByteArray data;
    quint8 v3Flags = 0;  // status flags as stored in a ID3v2.3 tag
    quint8 v4Flags = 0;  // and in a ID3v2.4 tag
};

// Each entry pairs an id with raw data; the last carries status flags that differ by version,
// given separately for ID3v2.3 and ID3v2.4.
const StoredFrame kStoredFrames[] = {
    {"WFED as a URL frame", "WFED", "http://example.com/feed.xml"},
    {"WFED as a text frame", "WFED", fixture::TextBody({"http://example.com/feed.xml"})},
    {"text frame with encoding byte 7", "TIT3", QByteArray("\x07Sub\0title", 10)},
    {"text frame with encoding byte 255", "TPE4", QByteArray("\xffRemix", 6)},
    {"unknown frame id", "XQZ1", QByteArray("\x00\xff\x01 bytes\0", 10)},
    {"unknown text frame id", "TQZX", QByteArray("\x00one\0two\0\0", 10)},
    {"frame marked read-only and file-alter", "TOPE", fixture::TextBody({"Original"}), 0x60, 0x30},
};

// Each frame of a field that is not written goes back byte for byte, flags
// included, in its place; the written field's new frame follows the others.
TEST_F(ID3v2Write, FramesOfFieldsNotWrittenKeepTheirBytes)
{
    for (int version : {3, 4}) {
        for (const StoredFrame& stored : kStoredFrames) {
            // "New" fits in the 200 bytes of padding; 3000 characters do not and force a full
            // rewrite, so both paths are checked.
            for (const QString& title : {QString("New"), QString(3000, u'n')}) {
                SCOPED_TRACE(QString("v2.%1 %2, title of %3 characters").arg(version).arg(stored.name).arg(title.size()).toStdString());
                const fixture::FrameStorage flags {.statusFlags = version == 3 ? stored.v3Flags : stored.v4Flags};
                // mid(10) drops the 10-byte tag header, leaving just the frame bytes, as the
                // builder renders them, to splice into the test tag and compare against.
                const QByteArray kept = Id3v2Builder(version).Frame(stored.id, stored.data, flags).Text("TALB", "Album").Build().mid(10);
                const QString path = WriteMp3(Id3v2Builder(version).Text("TIT2", "Old").Raw(kept).Padding(200).Build());
                WriteID3v2Fields(path, {.title = title});
                const QByteArray newTitle = Id3v2Builder(version).Text("TIT2", title).Build().mid(10);
                const QByteArray file = fixture::ReadFile(path);
                // Right after the header come the kept frames exactly as stored and then the new
                // title; the old TIT2 at the front is gone.
                EXPECT_EQ(file.mid(10, kept.size() + newTitle.size()), kept + newTitle);
                EXPECT_TRUE(file.endsWith(audio));
            }
        }
    }
}

// A frame that holds nothing once its data length is taken off is left out;
// the frames behind it are written back as they were.
TEST_F(ID3v2Write, FramesBehindAFrameWithoutDataAreKept)
{
    const QByteArray behind = Id3v2Builder(4).Text("TALB", "Album").Frame("PRIV", "owner").Build().mid(10);
    const QString path = WriteMp3(Id3v2Builder(4)
                                      .Text("TIT2", "Old")
                                      .Frame("TXXX", {}, {.dataLength = true})
                                      .Raw(behind)
                                      .Padding(100)
                                      .Build());
    WriteID3v2Fields(path, {.title = "New"});
    const QByteArray file = fixture::ReadFile(path);
    // The TALB and PRIV behind the empty frame must come back intact; reading must not stop at it.
    EXPECT_TRUE(file.contains(behind));
    EXPECT_TRUE(fixture::PlainFrames(file, "TXXX").isEmpty());
    EXPECT_EQ(ReadRecord(path).album, "Album");
    EXPECT_TRUE(file.endsWith(audio));
}

// The tag-alter flag asks for a frame to be discarded once the tag changes.
TEST_F(ID3v2Write, FrameMarkedForDiscardingGoesWhenTheTagChanges)
{
    for (int version : {3, 4}) {
        // The discard flag sits in a different status bit in each version.
        const quint8 discard = version == 3 ? 0x80 : 0x40;
        const QString path = WriteMp3(Id3v2Builder(version)
                                          .Frame("XQZ1", "checksum", {.statusFlags = discard})
                                          .Text("TALB", "Album")
                                          .Padding(100)
                                          .Build());
        WriteID3v2Fields(path, {.title = "New"});
        QList<QByteArray> ids;
        for (const fixture::RawFrame& frame : PlainFrames(fixture::ReadFile(path)))
            ids.append(frame.id);
        // The flagged frame is gone, TALB keeps its place, and the new title follows it.
        EXPECT_EQ(ids, (QList<QByteArray> {"TALB", "TIT2"})) << version;
    }
}

// --- in place or through a temporary file ---

TEST_F(ID3v2Write, FramesThatFitAreWrittenInPlace)
{
    // 2048 bytes of padding, far more than the longer title and a new comment need.
    const QByteArray tag = Id3v2Builder(3).Text("TIT2", "Old").Padding(2048).Build();
    const QString path = WriteMp3(tag, fixture::Id3v1Tag());
    const struct stat before = StatOf(path);
    WriteID3v2Fields(path, {.title = "A new and much longer title", .comment = "Comment"});
    const QByteArray file = fixture::ReadFile(path);
    // The same inode, file size and tag end show that the file was written in place, not replaced.
    EXPECT_EQ(StatOf(path).st_ino, before.st_ino);
    EXPECT_EQ(file.size(), before.st_size);
    EXPECT_EQ(fixture::TagEnd(file), tag.size());
    EXPECT_EQ(file.mid(tag.size()), audio + fixture::Id3v1Tag());
    EXPECT_EQ(ReadRecord(path).title, "A new and much longer title");
}

TEST_F(ID3v2Write, FooterSpaceIsReusedInPlace)
{
    // No padding, and a new title as long as the old one, so the only spare room is the footer's.
    const QByteArray tag = Id3v2Builder(4).Text("TIT2", "Old").Footer().Build();
    const QString path = WriteMp3(tag);
    WriteID3v2Fields(path, {.title = "New"});
    const QByteArray file = fixture::ReadFile(path);
    // The file keeps its size and the tag its end, so the write fitted in place.
    EXPECT_EQ(file.size(), tag.size() + audio.size());
    EXPECT_EQ(fixture::TagEnd(file), tag.size());
    EXPECT_EQ(file.mid(tag.size()), audio);
    EXPECT_EQ(ReadRecord(path).title, "New");
}

TEST_F(ID3v2Write, GrowingTagIsRewrittenWithPaddingAndTheAudioKept)
{
    // No padding, so a 5000-character comment cannot fit and the file must be rewritten.
    const QString path = WriteMp3(Id3v2Builder(3).Text("TIT2", "Old").Build(), fixture::Id3v1Tag());
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const struct stat before = StatOf(path);
    const QString comment(5000, u'c');
    WriteID3v2Fields(path, {.comment = comment});

    const QByteArray file = fixture::ReadFile(path);
    const struct stat after = StatOf(path);
    // A new inode shows that the file was replaced, yet the 0640 mode carries over.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    qint64 frames = 0;
    for (const fixture::RawFrame& frame : PlainFrames(file))
        frames += 10 + frame.data.size();
    const qint64 tagEnd = fixture::TagEnd(file);
    // Tag end less the 10-byte header and all the frames leaves the padding, which must be exactly
    // 1024 bytes.
    EXPECT_EQ(tagEnd - 10 - frames, 1024);
    EXPECT_EQ(file.mid(tagEnd), audio + fixture::Id3v1Tag());
    EXPECT_EQ(ReadRecord(path).comment, comment);
    // The replacing file took the old name, and no temporary remains.
    EXPECT_EQ(folder.Names(), QStringList {"song.mp3"});
}

TEST_F(ID3v2Write, FileWithoutTagGetsAID3v23Tag)
{
    const QString path = WriteMp3({}, fixture::Id3v1Tag());
    // The empty artist has nothing to remove in a file without a tag, and must not hinder the new
    // tag.
    WriteID3v2Fields(path, {.title = "Title", .artist = ""});
    const QByteArray file = fixture::ReadFile(path);
    // "ID3", major version 3, revision 0 and no flags.
    EXPECT_TRUE(file.startsWith(QByteArray("ID3\x03\x00\x00", 6)));
    EXPECT_EQ(PlainFrames(file, "TIT2"), QList<QByteArray> {fixture::TextBody({"Title"})});
    EXPECT_EQ(file.mid(fixture::TagEnd(file)), audio + fixture::Id3v1Tag());
}

TEST_F(ID3v2Write, NothingToChangeLeavesTheFileAlone)
{
    // Once without any tag and once with a tag that has no title and no comment.
    for (const QByteArray& tag : {QByteArray(), Id3v2Builder(3).Text("TALB", "Album").Build()}) {
        const QString path = WriteMp3(tag);
        const QByteArray before = fixture::ReadFile(path);
        const ino_t inode = StatOf(path).st_ino;
        // Emptying fields that do not exist, and a write with no fields, both change nothing: same
        // bytes and same inode.
        WriteID3v2Fields(path, {.title = "", .comment = ""});
        WriteID3v2Fields(path, {});
        EXPECT_EQ(fixture::ReadFile(path), before);
        EXPECT_EQ(StatOf(path).st_ino, inode);
    }
}

TEST_F(ID3v2Write, ReadOnlyFileIsMadeWritableAndWritten)
{
    const QString path = WriteMp3(Id3v2Builder(3).Text("TIT2", "Old").Padding(100).Build());
    // No write permission for anyone, yet the write must succeed.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    WriteID3v2Fields(path, {.title = "New"});
    EXPECT_EQ(ReadRecord(path).title, "New");
    // The file ends up as 0644, not with its former 0444.
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0644u);
}

TEST_F(ID3v2Write, LinkedFileIsRewrittenAndTheLinkKept)
{
    const QString target = WriteMp3(Id3v2Builder(3).Text("TIT2", "Old").Build());
    const QString link = folder.Path("link.mp3");
    ASSERT_EQ(::symlink("song.mp3", QFile::encodeName(link).constData()), 0);
    // 3000 characters force a rewrite through a new file, which must go to the target, not replace
    // the link.
    WriteID3v2Fields(link, {.comment = QString(3000, u'c')});
    EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
    EXPECT_EQ(ReadRecord(target).comment, QString(3000, u'c'));
    EXPECT_TRUE(fixture::ReadFile(target).endsWith(audio));
}

// --- tags that are never rewritten ---

TEST_F(ID3v2Write, GroupedOrEncryptedFramesStopTheWrite)
{
    for (int version : {3, 4}) {
        // One frame with a group id and one with an encryption method; either makes the tag
        // unwritable.
        for (const fixture::FrameStorage storage : {fixture::FrameStorage {.group = 1}, fixture::FrameStorage {.encryption = 0x80}}) {
            const QString path = WriteMp3(Id3v2Builder(version).Text("TIT2", "T").Frame("TALB", fixture::TextBody({"A"}), storage).Padding(100).Build());
            ExpectRefused(path, ID3v2Error::Reason::groupedOrEncryptedFrames, FileCause::unsupportedTag);
        }
    }
}

TEST_F(ID3v2Write, UnreadableTagStopsTheWrite)
{
    // Cases in order: a declared size far past the file, an extended header claiming more than the
    // tag holds, and a header with major version 7 declaring 16 bytes of zeros.
    const QByteArray tags[] = {
        Id3v2Builder(3).Text("TIT2", "T").DeclaredSize(100000).Build(),
        Id3v2Builder(4).ExtendedHeader(5000).Text("TIT2", "T").Build(),
        QByteArray("ID3\x07\x00\x00\x00\x00\x00\x10", 10) + QByteArray(16, '\0'),
    };
    for (const QByteArray& tag : tags)
        ExpectRefused(WriteMp3(tag), ID3v2Error::Reason::unreadableTag, FileCause::damagedTag);
}

// A tag read only up to a damaged frame would lose what stands behind it.
TEST_F(ID3v2Write, DamagedFrameStopsTheWrite)
{
    const QByteArray title = fixture::TextBody({"Title"});
    const QByteArray tags[] = {
        Id3v2Builder(3).Text("TALB", "A").Frame("TIT2", title, {.declaredSize = 4000}).Padding(100).Build(),
        Id3v2Builder(3).Text("TALB", "A").Raw(QByteArray("TIT2\x00\x00\x00\x40\x00\x00", 10) + "ab").Build(),
    };
    for (const QByteArray& tag : tags)
        ExpectRefused(WriteMp3(tag), ID3v2Error::Reason::damagedFrame, FileCause::damagedFrame);
}

TEST_F(ID3v2Write, NameThatIsNotUTF8IsReportedNeverMistaken)
{
    // A name Qt cannot hold: its folder listing skips it, and the name it
    // would decode names no file. Reading and writing report that file
    // error; no other file appears and the original stays as it was.
    const QByteArray native = QFile::encodeName(folder.Path({})) + "/caf\xe9.mp3";
    const QByteArray bytes = Id3v2Builder(3).Text("TIT2", "T").Build() + fixture::Audio();
    // Created through POSIX with the raw bytes, since no QString can name it.
    const int fd = ::open(native.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
    // The decoded name differs from the stored bytes, so opening it reaches no file.
    const QString decoded = QFile::decodeName(native);

    structID3v2x record;
    EXPECT_THROW(ReadID3v2Tag(decoded, record), FileError);
    // 2000 characters would also force a rewrite through a new file; none may be left behind.
    EXPECT_THROW(WriteID3v2Fields(decoded, {.title = QString(2000, u't')}), FileError);
    EXPECT_EQ(folder.Names().size(), 0);  // Qt lists no entry for it
    QFile original;
    // Opened by its native bytes through POSIX, and the descriptor handed to QFile, which closes
    // it.
    ASSERT_TRUE(original.open(::open(native.constData(), O_RDONLY), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(original.readAll(), bytes);
    ::unlink(native.constData());
}

}  // namespace
