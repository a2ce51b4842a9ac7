// Write Tags on real files, in editor and format mode, for both tag versions.
// The results are read back independently: the ID3v1.1 tag as raw bytes, the
// ID3v2.x frames with the fixture's plain frame reader.

#include "TagOpsTestSupport.h"
#include "core/format/FormatFixtures.h"
#include "ops/CWriteTags.h"
#include "ops/EditorFieldRules.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>

using namespace tagops;

namespace {

const QByteArray kAudio = fixture::Audio(4);
const QString kFormatError = QStringLiteral("Error in custom format tagging");

QByteArray V1Tail(const QByteArray& file)
{
    return file.right(128);
}

// A ID3v2.3 tag with a title, artist frames of three kinds and two comments.
QByteArray V2Tag()
{
    return fixture::Id3v2Builder(3)
        .Text("TIT2", "Old Title")
        .Text("TPE2", "Band")
        .Text("TCOM", "Composer")
        .Text("TYER", "1973")
        .Frame("COMM", DescribedBody("eng", "", "plain"))
        .Frame("COMM", DescribedBody("eng", "note", "described"))
        .Text("TRCK", "5")
        .Padding(256)
        .Build();
}

const fixture::Id3v1Fields kV1 = {"Old Title", "Old Artist", "Old Album", "1973", "old", 5, 17};



FormatChoice ByName(const QString& format)
{
    return {.useNameFormat = true, .nameFormat = NameFormat(format), .dirFormat = {}};
}

class WriteTagsTest : public TagOpsTest {
protected:
    // Writes the files, lists them in the given order.
    QStringList Files(const QList<QPair<QString, QByteArray>>& files)
    {
        QStringList paths;
        for (const auto& [name, bytes] : files) {
            paths << folder.Path(name);
            QDir().mkpath(QFileInfo(paths.last()).path());
            fixture::WriteFile(paths.last(), bytes);
        }
        Load(paths);
        return paths;
    }

    BatchResult Write(TagList list, const EditorValues& page, const FormatChoice& formats = {})
    {
        CWriteTags command(model, notifier, list, page, formats);
        return command.Run(runner, CRowSelection::All(model.RowCount(list)));
    }
};

// The typical request: "<Artist> - <Title>" on the ID3v1.1 tab, with the
// Album ticked again after the format unticked every field.
TEST_F(WriteTagsTest, FilenameFormatWithATickedAlbumOnTheID3v1Tab)
{
    const QByteArray v2 = V2Tag();
    const QStringList paths = Files({{QStringLiteral("Pink Floyd - Time.mp3"), v2 + kAudio},
                                     {QStringLiteral("Zorud Rozud - So What.mp3"), kAudio + fixture::Id3v1Tag(kV1)},
                                     {QStringLiteral("No Match.mp3"), kAudio}});
    EditorValues page;
    page.SetAllChecks(true);
    FormatChoice formats;
    formats.nameFormat = NameFormat(QStringLiteral("<Artist> - <Title>"));
    SetUseNameFormat(page, formats, true);
    page.Tick(EditorField::album, QStringLiteral("Dark Side"));
    page.Tick(EditorField::title, QStringLiteral("Never written"));  // disabled by the format

    const BatchResult result = Write(TagList::V1, page, formats);

    EXPECT_EQ(result.succeeded, 3);
    EXPECT_EQ(ReadFile(paths[0]), v2 + kAudio + fixture::Id3v1Tag({"Time", "Pink Floyd", "Dark Side", "", "", 0, 12}));
    EXPECT_EQ(ReadFile(paths[1]), kAudio + fixture::Id3v1Tag({"So What", "Zorud Rozud", "Dark Side", "1973", "old", 5, 17}));
    // A name that does not match: only the editor's album, status OK.
    EXPECT_EQ(ReadFile(paths[2]), kAudio + fixture::Id3v1Tag({"", "", "Dark Side", "", "", 0, 12}));
    EXPECT_EQ(Status(TagList::V1, 2), QStringLiteral("OK"));
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Tagged using Filename Format 3 of 3 Files"));
    // Both rows were read again; the ID3v2.x tag stayed as it was.
    EXPECT_EQ(V1(0).title, QStringLiteral("Time"));
    EXPECT_EQ(V1(1).album, QStringLiteral("Dark Side"));
    EXPECT_EQ(V2(0).title, QStringLiteral("Old Title"));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(WriteTagsTest, FilenameFormatWithATickedAlbumOnTheID3v2Tab)
{
    const QByteArray v1 = fixture::Id3v1Tag(kV1);
    const QStringList paths = Files({{QStringLiteral("Pink Floyd - Time.mp3"), V2Tag() + kAudio + v1},
                                     {QStringLiteral("Zorud Rozud - So What.mp3"), kAudio}});
    EditorValues page;
    FormatChoice formats;
    formats.nameFormat = NameFormat(QStringLiteral("<Artist> - <Title>"));
    SetUseNameFormat(page, formats, true);
    page.Tick(EditorField::album, QStringLiteral("Dark Side"));

    EXPECT_EQ(Write(TagList::V2, page, formats).succeeded, 2);

    const QByteArray first = ReadFile(paths[0]);
    EXPECT_EQ(PlainFrames(first, "TIT2"), QList<QByteArray>{TextBody({"Time"})});
    EXPECT_EQ(PlainFrames(first, "TPE1"), QList<QByteArray>{TextBody({"Pink Floyd"})});
    // A new artist replaces TPE1 alone: the album artist and composer stay.
    EXPECT_EQ(PlainFrames(first, "TPE2"), QList<QByteArray>{TextBody({"Band"})});
    EXPECT_EQ(PlainFrames(first, "TCOM"), QList<QByteArray>{TextBody({"Composer"})});
    EXPECT_EQ(PlainFrames(first, "TALB"), QList<QByteArray>{TextBody({"Dark Side"})});
    EXPECT_EQ(PlainFrames(first, "TYER"), QList<QByteArray>{TextBody({"1973"})});
    EXPECT_EQ(PlainFrames(first, "COMM").size(), 2);
    EXPECT_TRUE(first.endsWith(kAudio + v1));  // audio and ID3v1.1 tag untouched

    const QByteArray second = ReadFile(paths[1]);
    EXPECT_EQ(PlainFrames(second, "TIT2"), QList<QByteArray>{TextBody({"So What"})});
    EXPECT_TRUE(second.endsWith(kAudio));
    EXPECT_NE(second.right(128).left(3), QByteArray("TAG"));  // no ID3v1.1 tag was added

    EXPECT_EQ(V2(1).artist, QStringLiteral("Zorud Rozud"));
    EXPECT_EQ(V1(0).title, QStringLiteral("Old Title"));
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Tagged using Filename Format 2 of 2 Files"));
}

TEST_F(WriteTagsTest, EditorModeWritesTheTickedFieldsInTheID3v1Tag)
{
    const QStringList paths = Files({{QStringLiteral("a.mp3"), kAudio + fixture::Id3v1Tag(kV1)},
                                     {QStringLiteral("b.mp3"), kAudio}});
    EditorValues page;
    page.Tick(EditorField::title, QStringLiteral("A title longer than thirty characters"));
    page.Tick(EditorField::year, QString());
    page.Tick(EditorField::genre, QStringLiteral("Jazz"));
    page.Tick(EditorField::track, QStringLiteral("12"));
    page[EditorField::artist].text = QStringLiteral("not ticked");

    Write(TagList::V1, page);

    const fixture::Id3v1Fields expected = {"A title longer than thirty cha", "Old Artist", "Old Album", "", "old", 12, 8};
    EXPECT_EQ(ReadFile(paths[0]), kAudio + fixture::Id3v1Tag(expected));
    EXPECT_EQ(ReadFile(paths[1]), kAudio + fixture::Id3v1Tag({"A title longer than thirty cha", "", "", "", "", 12, 8}));
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Mass Tagged 2 of 2 Files"));
    EXPECT_EQ(V1(1).genre, QStringLiteral("Jazz"));
}

// A genre name outside the table is not stored; a disabled field is not
// written even when ticked; with nothing to write the file still gets a tag.
TEST_F(WriteTagsTest, EditorModeOnTheID3v1TabSkipsWhatItCannotWrite)
{
    const QStringList paths = Files({{QStringLiteral("a.mp3"), kAudio + fixture::Id3v1Tag(kV1)},
                                     {QStringLiteral("b.mp3"), kAudio}});
    EditorValues page;
    page.Tick(EditorField::genre, QStringLiteral("rock"));
    page.Tick(EditorField::title, QStringLiteral("Disabled"));
    page[EditorField::title].enabled = false;

    Write(TagList::V1, page);

    EXPECT_EQ(ReadFile(paths[0]), kAudio + fixture::Id3v1Tag(kV1));
    EXPECT_EQ(ReadFile(paths[1]), kAudio + fixture::Id3v1Tag({"", "", "", "", "", 0, 12}));
}

TEST_F(WriteTagsTest, EditorModeOnTheID3v2TabReplacesAndRemovesFrames)
{
    const QStringList paths = Files({{QStringLiteral("a.mp3"), V2Tag() + kAudio}});
    EditorValues page;
    page.Tick(EditorField::title, QString());                 // empty: removed
    page.Tick(EditorField::comment, QStringLiteral("new"));   // replaces the undescribed one only
    page.Tick(EditorField::genre, QStringLiteral("(17)Rockish"));
    page.Tick(EditorField::track, QStringLiteral("3/12"));
    page.Tick(EditorField::year, QStringLiteral("1999"));
    page[EditorField::year].enabled = false;

    Write(TagList::V2, page);

    const QByteArray file = ReadFile(paths[0]);
    EXPECT_TRUE(PlainFrames(file, "TIT2").isEmpty());
    EXPECT_EQ(PlainFrames(file, "COMM"),
              QList<QByteArray>({DescribedBody("eng", "note", "described"), DescribedBody("XXX", "", "new")}));
    EXPECT_EQ(PlainFrames(file, "TCON"), QList<QByteArray>{TextBody({"(17)Rockish"})});
    EXPECT_EQ(PlainFrames(file, "TRCK"), QList<QByteArray>{TextBody({"3/12"})});
    EXPECT_EQ(PlainFrames(file, "TYER"), QList<QByteArray>{TextBody({"1973"})});
    EXPECT_EQ(PlainFrames(file, "TPE2"), QList<QByteArray>{TextBody({"Band"})});
    EXPECT_TRUE(file.endsWith(kAudio));
    EXPECT_EQ(V2(0).genre, QStringLiteral("(17)Rockish"));
}

// "<Genre>" has no writer: one message per pair and file, the other pairs
// are still written, and a name that does not match reports nothing.
TEST_F(WriteTagsTest, GenreTokenIsReportedOncePerPairAndFile)
{
    for (const TagList list : {TagList::V1, TagList::V2}) {
        SCOPED_TRACE(list == TagList::V1 ? "ID3v1.1" : "ID3v2.x");
        notifier.messages.clear();
        const QStringList paths = Files({{QStringLiteral("Rock - One.mp3"), kAudio},
                                         {QStringLiteral("Jazz - Two - Pop.mp3"), kAudio},
                                         {QStringLiteral("Unmatched.mp3"), kAudio}});
        EditorValues page;
        Write(list, page, ByName(QStringLiteral("<Genre> - <Title>")));
        EXPECT_EQ(notifier.messages, QStringList(2, kFormatError));
        EXPECT_EQ(list == TagList::V1 ? V1(0).title : V2(0).title, QStringLiteral("One"));
        EXPECT_EQ(list == TagList::V1 ? V1(1).title : V2(1).title, QStringLiteral("Two - Pop"));

        notifier.messages.clear();
        Write(list, page, ByName(QStringLiteral("<Genre> - <Title> - <Genre>")));
        EXPECT_EQ(notifier.messages, QStringList(2, kFormatError));  // the one matching file, two pairs
        EXPECT_EQ(list == TagList::V1 ? V1(1).title : V2(1).title, QStringLiteral("Two"));
    }
}

struct ParsedValueCase {
    const char* format;
    const char* name;
    fixture::Id3v1Fields v1;   // the ID3v1.1 tag after the write
    QByteArray v2Frame;        // the ID3v2.x frame the case is about
    QList<QByteArray> v2Data;  // its data after the write
};

// An empty value blanks a ID3v1.1 field but leaves the ID3v2.x frame; a
// track without a number is not written to ID3v1.1 but kept as text in ID3v2.x.
TEST_F(WriteTagsTest, EmptyAndNonNumericValuesByTagVersion)
{
    const QList<ParsedValueCase> cases = {
        {"<Artist> - <Title>", " - Song", {"Song", "", "Old Album", "1973", "old", 5, 17}, "TPE2", {TextBody({"Band"})}},
        {"<Track> - <Title>", "xx - Song", {"Song", "Old Artist", "Old Album", "1973", "old", 5, 17}, "TRCK", {TextBody({"xx"})}},
        {"<Track> - <Title>", "07 - Song", {"Song", "Old Artist", "Old Album", "1973", "old", 7, 17}, "TRCK", {TextBody({"07"})}},
        {"<Ignore> - <Year>", "Take 1 - 2001", {"Old Title", "Old Artist", "Old Album", "2001", "old", 5, 17}, "TYER", {TextBody({"2001"})}},
    };
    for (const ParsedValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name) + QStringLiteral(".mp3");
        const QStringList paths = Files({{name, V2Tag() + kAudio + fixture::Id3v1Tag(kV1)}});
        Write(TagList::V1, EditorValues{}, ByName(QString::fromLatin1(c.format)));
        EXPECT_EQ(V1Tail(ReadFile(paths[0])), fixture::Id3v1Tag(c.v1));
        Write(TagList::V2, EditorValues{}, ByName(QString::fromLatin1(c.format)));
        EXPECT_EQ(PlainFrames(ReadFile(paths[0]), c.v2Frame), c.v2Data);
    }
}

// Both formats supply the artist: the folder's value is written last.
TEST_F(WriteTagsTest, DirectoryValueWinsOverTheNameValue)
{
    const QStringList paths = Files({{QStringLiteral("Folder Artist/Live (2001)/Name Artist - Song.mp3"), kAudio}});
    FormatChoice formats = ByName(QStringLiteral("<Artist> - <Title>"));
    formats.useDirFormat = true;
    formats.dirFormat = DirFormat(QStringLiteral("<Current Folder>/<Artist>/<Album> (<Year>)/"));
    EditorValues page;
    EnterPage(page, formats);

    Write(TagList::V1, page, formats);
    EXPECT_EQ(V1Tail(ReadFile(paths[0])), fixture::Id3v1Tag({"Song", "Folder Artist", "Live", "2001", "", 0, 12}));
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Tagged using Filename & Directory Format 1 of 1 Files"));

    Write(TagList::V2, page, formats);
    const QByteArray file = ReadFile(paths[0]);
    EXPECT_EQ(PlainFrames(file, "TPE1"), QList<QByteArray>{TextBody({"Folder Artist"})});
    EXPECT_EQ(PlainFrames(file, "TALB"), QList<QByteArray>{TextBody({"Live"})});
    EXPECT_EQ(PlainFrames(file, "TIT2"), QList<QByteArray>{TextBody({"Song"})});

    formats.useNameFormat = false;
    Write(TagList::V2, page, formats);
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Tagged using Directory Format 1 of 1 Files"));
}

// A read-only file is made writable and written; a file that vanished and a
// folder standing where a file was fail with an ERROR status, and the run
// goes on.
TEST_F(WriteTagsTest, ReadOnlyFilesAreWrittenAndFailuresDoNotStopTheRun)
{
    for (const TagList list : {TagList::V1, TagList::V2}) {
        SCOPED_TRACE(list == TagList::V1 ? "ID3v1.1" : "ID3v2.x");
        const QStringList paths = Files({{QStringLiteral("a.mp3"), kAudio},
                                         {QStringLiteral("b.mp3"), kAudio},
                                         {QStringLiteral("c.mp3"), kAudio},
                                         {QStringLiteral("d.mp3"), kAudio}});
        MakeReadOnly(paths[0]);
        ASSERT_TRUE(QFile::remove(paths[1]));
        ASSERT_TRUE(QFile::remove(paths[2]));
        ASSERT_TRUE(QDir().mkdir(paths[2]));
        EditorValues page;
        page.Tick(EditorField::title, QStringLiteral("New"));

        const BatchResult result = Write(list, page);

        EXPECT_EQ(result.succeeded, 2);
        EXPECT_NE(ModeOf(paths[0]) & S_IWUSR, 0u);
        EXPECT_EQ(list == TagList::V1 ? V1(0).title : V2(0).title, QStringLiteral("New"));
        EXPECT_EQ(list == TagList::V1 ? V1(3).title : V2(3).title, QStringLiteral("New"));
        EXPECT_TRUE(Status(list, 1).startsWith(QStringLiteral("ERROR: ")));
        EXPECT_TRUE(Status(list, 2).startsWith(QStringLiteral("ERROR: ")));
        EXPECT_FALSE(QFileInfo::exists(paths[1]));  // nothing was created in its place
        EXPECT_EQ(Status(list, 3), QStringLiteral("OK"));
        EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Mass Tagged 2 of 4 Files"));
        QDir(paths[2]).removeRecursively();
    }
}

TEST_F(WriteTagsTest, PreservedTimeKeepsTheModificationTime)
{
    runner.preserveTime = true;
    for (const TagList list : {TagList::V1, TagList::V2}) {
        const QStringList paths = Files({{QStringLiteral("a.mp3"), kAudio}});
        const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(paths[0]).constData(), old, 0), 0);
        EditorValues page;
        page.Tick(EditorField::album, QStringLiteral("Kept time"));

        Write(list, page);

        EXPECT_NE(ReadFile(paths[0]), kAudio);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(paths[0]).constData(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    }
}

// A ID3v2.x write that needs a rewrite of the whole file, on a full disk:
// the file keeps its old bytes and no temporary file is left beside it.
TEST_F(WriteTagsTest, FullDiskDuringARewriteLeavesTheOriginal)
{
    const QByteArray before = V2Tag() + kAudio;
    const QString path = folder.Write(QStringLiteral("a.mp3"), before);
    EditorValues page;
    page.Tick(EditorField::comment, QString(2000, QLatin1Char('c')));  // too big for the padding

    const ChildOutcome outcome = RunWithFileSizeLimit(rlim_t(before.size()), [&] {
        WriteEditorToFile(path, TagList::V2, page);
    });

    EXPECT_EQ(outcome, childDiskFull);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(folder.Names(), QStringList{QStringLiteral("a.mp3")});
}

}  // namespace
