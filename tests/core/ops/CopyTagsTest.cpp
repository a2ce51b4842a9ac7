// Copy ID3v1.1 to ID3v2.x and back, and Synchronize Tags, on real files. The
// results are read back independently: the ID3v1.1 tag as raw bytes, the
// ID3v2.x frames with the fixture's plain frame reader.

#include "TagOpsTestSupport.h"
#include "ops/CopyTags.h"
#include "settings/CAppSettings.h"

using namespace tagops;

namespace {

const QByteArray kAudio = fixture::Audio(4);

// ID3v1.1 source fields: title, artist, album, year, comment, then track 3 and genre byte 17.
const fixture::Id3v1Fields kV1 = {"T1", "A1", "Al1", "1999", "C1", 3, 17};

// A version-3 tag whose fields all differ from kV1. It adds a described second COMM and a TBPM
// frame that no copy touches, and its 200 bytes of padding give rewrites room.
QByteArray V2Tag()
{
    return fixture::Id3v2Builder(3)
        .Text("TIT2", "T2")
        .Text("TPE1", "A2")
        .Text("TALB", "Al2")
        .Text("TYER", "2002")
        .Frame("COMM", DescribedBody("eng", "", "C2"))
        .Frame("COMM", DescribedBody("eng", "ID3v1 Comment", "old"))
        .Text("TRCK", "9")
        .Text("TCON", "Jazz")
        .Text("TBPM", "120")
        .Padding(200)
        .Build();
}

// Frame IDs in field index order. The loops pair kFieldFrames[field] with Only(field), so this
// order must match the switch indexes.
const QList<QByteArray> kFieldFrames = {"TIT2", "TPE1", "TALB", "TYER", "COMM", "TCON", "TRCK"};

// A mask with the one switch at index field set; kAll shows seven switches, so valid indexes run
// from 0 to 6.
CopySwitches Only(int field)
{
    CopySwitches mask{};
    mask[size_t(field)] = true;
    return mask;
}

const CopySwitches kAll{true, true, true, true, true, true, true};

class CopyTagsTest : public TagOpsTest {
protected:
    // direction chooses the tag written, mask the fields copied, and list the rows walked and the
    // statuses checked.
    BatchResult Copy(TagList list, CopyDirection direction, const CopySwitches& mask)
    {
        return RunAll(list, CopyTagsLabel(), [&](int row, const QString&) {
            CopyTagsOfFile(model, list, row, direction, mask);
        });
    }
    BatchResult Synchronize(TagList list = TagList::V1)
    {
        return RunAll(list, SynchronizeTagsLabel(), [&](int row, const QString&) {
            SynchronizeTagsOfFile(model, list, row);
        });
    }
};

// Each switch alone changes its own frame and no other.
TEST_F(CopyTagsTest, ToID3v2ChangesOnlyTheMaskedFrames)
{
    const QByteArray tag = V2Tag();
    // A comment replaces only the COMM frames without a description.
    const QList<QList<QByteArray>> copied = {
        {TextBody({"T1"})},
        {TextBody({"A1"})},
        {TextBody({"Al1"})},
        {TextBody({"1999"})},
        {DescribedBody("eng", "ID3v1 Comment", "old"), DescribedBody("XXX", "", "C1")},
        {TextBody({"Rock"})},
        {TextBody({"3"})},
    };
    for (int field = 0; field < 7; ++field) {
        SCOPED_TRACE(kFieldFrames[field].toStdString());
        // The file is written again on every round, so each field starts from the same bytes.
        const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio + fixture::Id3v1Tag(kV1));
        Load({path});

        EXPECT_EQ(Copy(TagList::V1, CopyDirection::toID3v2, Only(field)).succeeded, 1);

        const QByteArray after = ReadFile(path);
        for (int other = 0; other < 7; ++other) {
            if (other != field) {
                EXPECT_EQ(PlainFrames(after, kFieldFrames[other]), PlainFrames(tag, kFieldFrames[other]));
            }
        }
        EXPECT_EQ(PlainFrames(after, kFieldFrames[field]), copied[field]);
        EXPECT_EQ(PlainFrames(after, "TBPM"), PlainFrames(tag, "TBPM"));
        // Everything after the ID3v2.x tag, meaning the audio and the ID3v1.1 tag, stays as it
        // was.
        EXPECT_EQ(after.mid(fixture::TagEnd(after)), kAudio + fixture::Id3v1Tag(kV1));
    }
}

// A missing source tag lists as empty fields; copying them would wipe the
// other tag, so such a file is refused untouched and the others go on.
TEST_F(CopyTagsTest, FromAFileWithoutTheSourceTagIsRefusedUntouched)
{
    const QByteArray both = V2Tag() + kAudio + fixture::Id3v1Tag(kV1);
    struct Case {
        CopyDirection direction;
        TagList list;
        QByteArray withoutSource;
        QString copiedTitle;  // the title of the other file's copy
    };
    // For toID3v2 the missing source is the ID3v1.1 tag, and for toID3v1 it is the ID3v2.x tag.
    // copiedTitle is what the second file's target tag ends up with: T1 from kV1 or T2 from V2Tag.
    const Case cases[] = {
        {CopyDirection::toID3v2, TagList::V2, V2Tag() + kAudio, QStringLiteral("T1")},
        {CopyDirection::toID3v1, TagList::V1, kAudio + fixture::Id3v1Tag(kV1), QStringLiteral("T2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        const QString without = folder.Write(QStringLiteral("a.mp3"), c.withoutSource);
        const QString with = folder.Write(QStringLiteral("b.mp3"), both);
        Load({without, with});

        const BatchResult result = Copy(c.list, c.direction, kAll);

        EXPECT_EQ(result.failed, 1);
        EXPECT_EQ(Status(c.list, 0), QStringLiteral("ERROR: ") + FileCauseMessage(FileCause::noSourceTag));
        EXPECT_EQ(Status(c.list, 1), QStringLiteral("OK"));
        EXPECT_EQ(ReadFile(without), c.withoutSource);
        // The second file has both tags, so the copy does change it.
        EXPECT_NE(ReadFile(with), both);
        EXPECT_EQ((c.list == TagList::V1 ? V1(1).title : V2(1).title), c.copiedTitle);
    }
}

// The copied artist replaces TPE1 alone; the album artist, conductor and
// composer stay unless the artist copied is empty.
TEST_F(CopyTagsTest, ToID3v2ArtistKeepsTheOtherArtistFramesUnlessItIsEmpty)
{
    struct Case {
        const char* name;
        QByteArray v1;
        QList<QByteArray> tpe1;
        bool othersKept;
    };
    // With an empty artist copied, TPE1 and the TPE2, TPE3 and TCOM frames are all removed, and
    // the listed artist becomes empty.
    const Case cases[] = {
        {"artist A1", fixture::Id3v1Tag(kV1), {TextBody({"A1"})}, true},
        {"empty ID3v1.1 artist", fixture::Id3v1Tag({"T1", {}, "Al1", "1999", "C1", 3, 17}), {}, false},
    };
    const QByteArray tag = fixture::Id3v2Builder(3)
                               .Text("TPE1", "A2")
                               .Text("TPE2", "Band")
                               .Text("TPE3", "Conductor")
                               .Text("TCOM", "Composer")
                               .Padding(100)
                               .Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio + c.v1);
        Load({path});

        EXPECT_EQ(Copy(TagList::V1, CopyDirection::toID3v2, Only(fieldArtist)).succeeded, 1);

        const QByteArray after = ReadFile(path);
        EXPECT_EQ(PlainFrames(after, "TPE1"), c.tpe1);
        for (const char* id : {"TPE2", "TPE3", "TCOM"})
            EXPECT_EQ(PlainFrames(after, id), c.othersKept ? PlainFrames(tag, id) : QList<QByteArray>{}) << id;
        // The listed V2 artist follows the frames now on disk.
        EXPECT_EQ(V2(0).artist, c.othersKept ? QStringLiteral("A1") : QString());
    }
}

TEST_F(CopyTagsTest, ToID3v1ChangesOnlyTheMaskedBytes)
{
    struct Expected {
        int field;
        fixture::Id3v1Fields tag;
    };
    const auto with = [](auto change) {
        fixture::Id3v1Fields fields = kV1;
        change(fields);
        return fields;
    };
    // One expected ID3v1.1 tag per field copied alone: only that field takes its V2Tag value and
    // every other byte keeps kV1.
    const QList<Expected> cases = {
        {fieldTitle, with([](auto& f) { f.title = "T2"; })},
        {fieldArtist, with([](auto& f) { f.artist = "A2"; })},
        {fieldAlbum, with([](auto& f) { f.album = "Al2"; })},
        {fieldYear, with([](auto& f) { f.year = "2002"; })},
        {fieldComment, with([](auto& f) { f.comment = "C2"; })},
        {fieldGenre, with([](auto& f) { f.genre = 8; })},  // Jazz
        {fieldTrack, with([](auto& f) { f.track = 9; })},
    };
    const QByteArray tag = V2Tag();
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.field);
        const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio + fixture::Id3v1Tag(kV1));
        Load({path});

        EXPECT_EQ(Copy(TagList::V1, CopyDirection::toID3v1, Only(c.field)).succeeded, 1);

        EXPECT_EQ(ReadFile(path), tag + kAudio + fixture::Id3v1Tag(c.tag));
    }
}

TEST_F(CopyTagsTest, ToID3v1GenreTrackAndWidthRules)
{
    struct Case {
        QString genre;
        QString track;
        quint8 genreByte;
        int trackByte;
    };
    // Track takes the number before a slash. 5/12 gives 5 and 255 fits, while 256, "track 4" and
    // the twenty-digit text give 0. Genre names Rock, Synthpop and Other give 17, 147 and 12.
    // "(17)", "rock" and a missing TCON give byte 5, the byte already in the tag.
    const QList<Case> cases = {
        {QStringLiteral("Rock"), QStringLiteral("5/12"), 17, 5},
        {QStringLiteral("(17)"), QStringLiteral("255"), 5, 255},
        {QStringLiteral("rock"), QStringLiteral("256"), 5, 0},
        {QString(), QString(), 5, 0},
        {QStringLiteral("Synthpop"), QStringLiteral("track 4"), 147, 0},
        {QStringLiteral("Other"), QStringLiteral("99999999999999999999"), 12, 0},
    };
    // Title and comment are longer than ID3v1.1 allows, so the copy keeps their first 30 and 28
    // characters.
    const QString longTitle = QStringLiteral("A title of forty characters, much long.");
    const QString longComment = QStringLiteral("A comment longer than the twenty-eight");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genre.toStdString() + " / " + c.track.toStdString());
        fixture::Id3v2Builder builder(3);
        builder.Text("TIT2", longTitle).Frame("COMM", DescribedBody("eng", "", longComment));
        if (!c.genre.isEmpty())
            builder.Text("TCON", c.genre);
        if (!c.track.isEmpty())
            builder.Text("TRCK", c.track);
        const QByteArray tag = builder.Build();
        // The old tag holds track 77 and genre 5, so an overwritten track shows as a changed byte.
        const QString path =
            folder.Write(QStringLiteral("a.mp3"), tag + kAudio + fixture::Id3v1Tag({{}, {}, {}, {}, {}, 77, 5}));
        Load({path});

        EXPECT_EQ(Copy(TagList::V2, CopyDirection::toID3v1, kAll).succeeded, 1);

        const fixture::Id3v1Fields expected = {longTitle.left(30).toLatin1(), {}, {}, {}, longComment.left(28).toLatin1(), c.trackByte, c.genreByte};
        EXPECT_EQ(ReadFile(path), tag + kAudio + fixture::Id3v1Tag(expected));
        EXPECT_EQ(V1(0).title, longTitle.left(30));
    }
}

// A file without an ID3v1.1 tag gets one appended. Only the title is copied, the rest is blank
// with track 0 and genre byte 12, and noTag becomes 0.
TEST_F(CopyTagsTest, ToID3v1GivesAFileWithoutOneATag)
{
    const QByteArray tag = V2Tag();
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio);
    Load({path});

    EXPECT_EQ(Copy(TagList::V1, CopyDirection::toID3v1, Only(fieldTitle)).succeeded, 1);

    EXPECT_EQ(ReadFile(path), tag + kAudio + fixture::Id3v1Tag({"T2", {}, {}, {}, {}, 0, 12}));
    EXPECT_EQ(V1(0).noTag, 0);
    EXPECT_EQ(V1(0).title, QStringLiteral("T2"));
}

// A damaged ID3v2.x tag lists as empty; copying those empty values would wipe
// the ID3v1.1 tag, and syncing them would rewrite the damaged tag.
TEST_F(CopyTagsTest, DamagedID3v2TagIsRefusedUntouched)
{
    // One tag's header declares a megabyte and the other's frame declares 1000 bytes. Each damages
    // the tag and stops the read.
    const QByteArray cutOffTag = fixture::Id3v2Builder(3).Text("TIT2", "T2").DeclaredSize(1 << 20).Build();
    const QByteArray cutOffFrame =
        fixture::Id3v2Builder(3).Frame("TIT2", TextBody({QStringLiteral("T2")}), {.declaredSize = 1000}).Build();
    for (const QByteArray& damaged : {cutOffTag, cutOffFrame}) {
        SCOPED_TRACE(damaged.toHex().toStdString());
        const QByteArray bytes = damaged + kAudio + fixture::Id3v1Tag(kV1);
        const QString path = folder.Write(QStringLiteral("a.mp3"), bytes);
        const QString good = folder.Write(QStringLiteral("b.mp3"), V2Tag() + kAudio + fixture::Id3v1Tag(kV1));
        Load({path, good});

        // Both copy directions refuse the damaged file and leave its bytes alone, while the good
        // file succeeds each time.
        for (const CopyDirection direction : {CopyDirection::toID3v1, CopyDirection::toID3v2}) {
            const BatchResult result = Copy(TagList::V1, direction, kAll);
            EXPECT_EQ(result.failed, 1);
            EXPECT_TRUE(Status(TagList::V1, 0).startsWith(QStringLiteral("ERROR: ")));
            EXPECT_EQ(Status(TagList::V1, 1), QStringLiteral("OK"));
            EXPECT_EQ(ReadFile(path), bytes);
        }
        // Synchronize refuses it as well, so the file survives all three operations byte for byte.
        EXPECT_EQ(Synchronize().failed, 1);
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

TEST_F(CopyTagsTest, VanishedFileFailsAndTheBatchGoesOn)
{
    const QString a = folder.Write(QStringLiteral("a.mp3"), kAudio + fixture::Id3v1Tag(kV1));
    const QString b = folder.Write(QStringLiteral("b.mp3"), kAudio + fixture::Id3v1Tag(kV1));
    const QString c = folder.Write(QStringLiteral("c.mp3"), kAudio + fixture::Id3v1Tag(kV1));
    Load({a, b, c});
    // b is removed after loading, so only its row fails, the count reads 2 of 3, and b is not
    // created again.
    QFile::remove(b);

    const BatchResult result = Copy(TagList::V1, CopyDirection::toID3v2, kAll);

    EXPECT_EQ(result.succeeded, 2);
    EXPECT_TRUE(Status(TagList::V1, 1).startsWith(QStringLiteral("ERROR: ")));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(PlainFrames(ReadFile(c), "TIT2"), QList<QByteArray>{TextBody({"T1"})});
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Copied Tags 2 of 3 Files"));
}

// Each field is written only into the tag where it is empty. Title and comment go to ID3v1.1, year
// and track go to ID3v2.x, and the album, empty in both, stays absent. Heavy Metal replaces genre
// byte 12 with 137.
TEST_F(CopyTagsTest, SynchronizeFillsEmptyFieldsAndOverwritesNothing)
{
    const QByteArray tag = fixture::Id3v2Builder(3)
                               .Text("TIT2", "T2")
                               .Text("TPE1", "A2")
                               .Frame("COMM", DescribedBody("eng", "", "C2"))
                               .Text("TCON", "Heavy Metal")
                               .Padding(200)
                               .Build();
    const fixture::Id3v1Fields v1 = {{}, "A1", {}, "1999", {}, 3, 12};
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio + fixture::Id3v1Tag(v1));
    Load({path});

    EXPECT_EQ(Synchronize(TagList::V2).succeeded, 1);

    const QByteArray after = ReadFile(path);
    EXPECT_EQ(after.right(128), fixture::Id3v1Tag({"T2", "A1", {}, "1999", "C2", 3, 137}));
    EXPECT_EQ(PlainFrames(after, "TIT2"), PlainFrames(tag, "TIT2"));
    EXPECT_EQ(PlainFrames(after, "TPE1"), PlainFrames(tag, "TPE1"));
    EXPECT_EQ(PlainFrames(after, "COMM"), PlainFrames(tag, "COMM"));
    EXPECT_EQ(PlainFrames(after, "TCON"), PlainFrames(tag, "TCON"));
    EXPECT_TRUE(PlainFrames(after, "TALB").isEmpty());
    EXPECT_EQ(PlainFrames(after, "TYER"), QList<QByteArray>{TextBody({"1999"})});
    EXPECT_EQ(PlainFrames(after, "TRCK"), QList<QByteArray>{TextBody({"3"})});
    // The ID3v1.1 tag stays at the end, right after the unchanged audio.
    EXPECT_EQ(after.mid(fixture::TagEnd(after)), kAudio + after.right(128));
    EXPECT_EQ(V2(0).track, QStringLiteral("3"));
    EXPECT_EQ(V1(0).genre, QStringLiteral("Heavy Metal"));
}

TEST_F(CopyTagsTest, SynchronizeGenreAndTrackRules)
{
    struct Case {
        const char* name;
        int v1Track;
        quint8 v1Genre;
        QString v2Genre;  // empty: no TCON
        QString v2Track;  // empty: no TRCK
        int v1TrackAfter;
        quint8 v1GenreAfter;
        QList<QByteArray> tconAfter;
        QList<QByteArray> trckAfter;
    };
    // Genre: a v1 byte replaces a missing TCON or "Other", and a named TCON replaces v1 byte 12.
    // With "(17)" against byte 200, or two set genres, both are kept. Track: a TRCK number before
    // the slash fills a v1 track of 0, and a v1 track fills a missing or "0" TRCK. Two set tracks
    // both stay.
    const QList<Case> cases = {
        {"v1 genre to empty v2", 0, 17, "", "", 0, 17, {TextBody({"Rock"})}, {}},
        {"v1 genre over Other", 0, 17, "Other", "", 0, 17, {TextBody({"Rock"})}, {}},
        {"v2 genre to Other", 0, 12, "Heavy Metal", "", 0, 137, {TextBody({"Heavy Metal"})}, {}},
        {"v2 genre outside the table", 0, 200, "(17)", "", 0, 200, {TextBody({"(17)"})}, {}},
        {"both genres kept", 0, 17, "Jazz", "", 0, 17, {TextBody({"Jazz"})}, {}},
        {"v2 track to v1", 0, 12, "", "7/12", 7, 12, {}, {TextBody({"7/12"})}},
        {"v1 track to v2", 3, 12, "", "", 3, 12, {}, {TextBody({"3"})}},
        {"v1 track over v2 zero", 3, 12, "", "0", 3, 12, {}, {TextBody({"3"})}},
        {"both tracks kept", 3, 12, "", "4", 3, 12, {}, {TextBody({"4"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::Id3v2Builder builder(3);
        builder.Text("TIT2", "Title");
        if (!c.v2Genre.isEmpty())
            builder.Text("TCON", c.v2Genre);
        if (!c.v2Track.isEmpty())
            builder.Text("TRCK", c.v2Track);
        const QByteArray tag = builder.Padding(100).Build();
        const QString path = folder.Write(QStringLiteral("a.mp3"),
                                          tag + kAudio + fixture::Id3v1Tag({"Title", {}, {}, {}, {}, c.v1Track, c.v1Genre}));
        Load({path});

        EXPECT_EQ(Synchronize().succeeded, 1);

        const QByteArray after = ReadFile(path);
        EXPECT_EQ(after.right(128), fixture::Id3v1Tag({"Title", {}, {}, {}, {}, c.v1TrackAfter, c.v1GenreAfter}));
        EXPECT_EQ(PlainFrames(after, "TCON"), c.tconAfter);
        EXPECT_EQ(PlainFrames(after, "TRCK"), c.trckAfter);
        EXPECT_EQ(PlainFrames(after, "TIT2"), PlainFrames(tag, "TIT2"));
    }
}

// The ID3v1.1 side has nothing to give, so the version-4 tag with its TXXX frame stays byte for
// byte while a new ID3v1.1 tag carrying the title is appended.
TEST_F(CopyTagsTest, SynchronizeLeavesTheID3v2TagUntouchedWhenItGainsNothing)
{
    const QByteArray tag = fixture::Id3v2Builder(4)
                               .Text("TIT2", "Only here")
                               .Frame("TXXX", fixture::TextBody({"k", "v"}))
                               .Padding(50)
                               .Build();
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio);
    Load({path});

    EXPECT_EQ(Synchronize().succeeded, 1);

    EXPECT_EQ(ReadFile(path), tag + kAudio + fixture::Id3v1Tag({"Only here", {}, {}, {}, {}, 0, 12}));
    EXPECT_EQ(V1(0).title, QStringLiteral("Only here"));
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Synchronized Tags 1 of 1 Files"));
}

}  // namespace
