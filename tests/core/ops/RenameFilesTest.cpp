// Rename Files by format on real files: new names from the records, moves
// into folder chains, and every way a name can be refused.

#include "RenameTestSupport.h"

#include "fixtures/Id3v2Fixture.h"
#include "fixtures/ParamNames.h"
#include "ops/CRenameFiles.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace renametest;

namespace {

class RenameFilesTest : public RenameTest {
protected:
    // Runs every row of `list` through a CRenameFiles built from the formats. Each row is renamed
    // with the path the batch hands to it.
    BatchResult Rename(const CustomFormats& formats, TagList list = TagList::V1)
    {
        CRenameFiles renamer(model, list, formats, notifier);
        return RunAll(list, renamer.Label(), [&](int row, const QString& path) { renamer.RenameByFormat(row, path); });
    }

    // Lead zeros on the track, and the bitrate added before the extension.
    const RenameOptions leadZerosAndBitrate{.useLeadZeros = true, .appendBitrate = true};
};

// The artist's trailing blank does not reach the name: the result has a single blank before " - ".
const Song kZorud{QStringLiteral("In/x.mp3"), QStringLiteral("Zorud Rozud "), QStringLiteral("So What"),
                  QStringLiteral("Kind of Blue"), QStringLiteral("3")};

// Track "3" becomes "03", and " - 128 kbps" goes before the extension.
TEST_F(RenameFilesTest, NameFromTrackArtistTitleWithLeadZeroAndBitrate)
{
    Load({kZorud});
    const BatchResult result = Rename(Formats(QStringLiteral("<Track>. <Artist> - <Title>"), {}, leadZerosAndBitrate));

    const QString renamed = QStringLiteral("In/03. Zorud Rozud - So What - 128 kbps.mp3");
    EXPECT_EQ(result.succeeded, 1);
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), renamed}));
    EXPECT_EQ(Read(renamed), ContentOf(kZorud.path));
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(PathOfRow(TagList::V1, 0), Path(renamed));
    // Both lists' rows take the new name.
    EXPECT_EQ(model.RowPath(TagList::V2, 0).fileName, QStringLiteral("03. Zorud Rozud - So What - 128 kbps.mp3"));
}

TEST_F(RenameFilesTest, NameAndFolderChainTogether)
{
    Load({kZorud});
    const CustomFormats formats = Formats(QStringLiteral("<Track>. <Artist> - <Title>"),
                                          QStringLiteral("<Current Folder>/<Artist>/<Album>/"), leadZerosAndBitrate);
    // The label names both formats when both are set.
    EXPECT_EQ(CRenameFiles(model, TagList::V1, formats, notifier).Label(),
              QStringLiteral("Renamed using Filename && Directory Format"));
    Rename(formats);

    // The folder chain is made under the file's current folder, In, one level per tag field.
    const QString moved = QStringLiteral("In/Zorud Rozud/Kind of Blue/03. Zorud Rozud - So What - 128 kbps.mp3");
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/Zorud Rozud/"),
                                   QStringLiteral("In/Zorud Rozud/Kind of Blue/"), moved}));
    EXPECT_EQ(Read(moved), ContentOf(kZorud.path));
    EXPECT_EQ(PathOfRow(TagList::V1, 0), Path(moved));
    EXPECT_EQ(PathOfRow(TagList::V2, 0), Path(moved));
}

struct NameCase {
    const char* what;
    TagList list;
    QString format;
    Song song;
    RenameOptions options;
    QString expected;  // the new name in "In/"
};

class RenameNameCases : public RenameFilesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(RenameNameCases, BuildsTheExpectedName)
{
    const NameCase& c = GetParam();
    Load({c.song});
    Rename(Formats(c.format, {}, c.options), c.list);
    EXPECT_EQ(StatusOf(c.list, 0), QStringLiteral("OK"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/") + c.expected}));
    EXPECT_EQ(model.RowPath(c.list, 0).fileName, c.expected);
}

// The default file has the upper-case ".MP3", while the expected names end in ".mp3".
Song Titled(const QString& title, const QString& track = {}, const QString& file = QStringLiteral("In/old.MP3"))
{
    return {file, QStringLiteral("Art"), title, {}, track};
}

const RenameOptions kLeadZeros{.useLeadZeros = true};
const RenameOptions kBitrateAndMode{.appendBitrate = true, .appendMode = true};

// Track 7 becomes "07" and track 12 becomes "012". Track 0 drops out together with its " - ". On
// the ID3v2 list "5/12" loses the slash and gives "512", but with lead zeros only the part before
// the slash is used ("05"). Leading dots of a field go, dots typed in the format or inside a field
// stay, and slashes, control characters and forbidden characters are dropped.
INSTANTIATE_TEST_SUITE_P(
    Names, RenameNameCases,
    ::testing::Values(
        NameCase{"v1 track 7 gets leadzero1", TagList::V1, "<Track> - <Title>", Titled("T", "7"), kLeadZeros, "07 - T.mp3"},
        NameCase{"v1 track 12 gets leadzero2", TagList::V1, "<Track> - <Title>", Titled("T", "12"), kLeadZeros, "012 - T.mp3"},
        NameCase{"v1 track 0 adds nothing", TagList::V1, "<Track> - <Title>", Titled("T", "0"), kLeadZeros, "T.mp3"},
        NameCase{"v2 5/12 loses its slash", TagList::V2, "<Track> - <Title>", Titled("T", "5/12"), {}, "512 - T.mp3"},
        NameCase{"v2 5/12 with lead zeros", TagList::V2, "<Track> - <Title>", Titled("T", "5/12"), kLeadZeros, "05 - T.mp3"},
        NameCase{"mode follows bitrate", TagList::V1, "<Title>", Titled("T"), kBitrateAndMode,
                 "T - 128 kbps - Joint Stereo.mp3"},
        NameCase{"same name as now", TagList::V1, "<Title>", Titled("old", {}, "In/old.mp3"), {}, "old.mp3"},
        NameCase{"slashes of a title", TagList::V1, "<Title>", Titled("../../etc/passwd"), {}, "etcpasswd.mp3"},
        NameCase{"leading dots of a title", TagList::V1, "<Title>", Titled("...Baby One More Time"), {},
                 "Baby One More Time.mp3"},
        NameCase{"leading dot of an artist", TagList::V2, "<Artist> - <Title>", {"In/old.MP3", ".38 Special", "T"}, {},
                 "38 Special - T.mp3"},
        NameCase{"dot behind a forbidden character", TagList::V1, "<Title>", Titled("?. .x"), {}, "x.mp3"},
        NameCase{"dots behind an empty field", TagList::V1, "<Track>. <Title>", Titled("..y", "0"), {}, "y.mp3"},
        NameCase{"dot of a typed prefix stays", TagList::V1, ".<Title>", Titled("T"), {}, ".T.mp3"},
        NameCase{"inner dots stay", TagList::V1, "<Title>", Titled("a...b."), {}, "a...b..mp3"},
        NameCase{"control characters", TagList::V1, "<Title>", Titled(QStringLiteral("a\tb\nc\x01")), {}, "abc.mp3"},
        NameCase{"forbidden characters", TagList::V1, "<Artist> - <Title>", Titled(QStringLiteral("a:b*c?\"d<e>|")), {},
                 "Art - abcde.mp3"}),
    [](const auto& info) { return fixture::ParamName(QString::fromLatin1(info.param.what)); });

TEST_F(RenameFilesTest, GenreBuildsNothingAndSaysSoForEveryFile)
{
    Load({Titled("One", {}, "In/a.mp3"), Titled("Two", {}, "In/b.mp3")});
    // <Genre> adds nothing, so the name keeps the trailing " -". Each file is still renamed, and
    // each also raises one "Error in Renaming" message.
    Rename(Formats(QStringLiteral("<Title> - <Genre>"), {}));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/One -.mp3"), QStringLiteral("In/Two -.mp3")}));
    EXPECT_EQ(notifier.messages, QStringList({QStringLiteral("Error in Renaming"), QStringLiteral("Error in Renaming")}));
}

TEST_F(RenameFilesTest, ExistingTargetIsNeverReplaced)
{
    Load({Titled("Taken", {}, "In/a.mp3")});
    fixture::WriteFile(Path(QStringLiteral("In/Taken.mp3")), "someone else's file");

    const BatchResult result = Rename(Formats(QStringLiteral("<Title>"), {}));

    EXPECT_EQ(result.failed, 1);
    // The existing file keeps its content, a stays under its old name, and the row keeps its old
    // path.
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("ERROR: File exists"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/Taken.mp3"), QStringLiteral("In/a.mp3")}));
    EXPECT_EQ(Read(QStringLiteral("In/Taken.mp3")), QByteArray("someone else's file"));
    EXPECT_EQ(Read(QStringLiteral("In/a.mp3")), ContentOf(QStringLiteral("In/a.mp3")));
    EXPECT_EQ(PathOfRow(TagList::V1, 0), Path(QStringLiteral("In/a.mp3")));
}

// Renamed and moved in one step: the file is never seen under its new name
// in its old folder, so a name taken there does not matter, and a move that
// fails leaves the file under its old name and no folder made for it.
TEST_F(RenameFilesTest, RenameAndMoveIsOneStep)
{
    const CustomFormats formats = Formats(QStringLiteral("<Title>"), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
    Load({{QStringLiteral("In/a.mp3"), QStringLiteral("Art"), QStringLiteral("Taken"), QStringLiteral("Alb")},
          {QStringLiteral("In/b.mp3"), QStringLiteral("Art"), QStringLiteral("Clash"), QStringLiteral("New")}});
    // A file named "Taken.mp3" in In does not matter for a, which moves straight into In/Art/Alb.
    fixture::WriteFile(Path(QStringLiteral("In/Taken.mp3")), "taken here");
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("In/Art/New"))));
    // b's target in In/Art/New is taken. b therefore stays as In/b.mp3, and the failure raises one
    // message.
    fixture::WriteFile(Path(QStringLiteral("In/Art/New/Clash.mp3")), "taken there");

    const BatchResult result = Rename(formats);

    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(StatusOf(TagList::V1, 1), QStringLiteral("ERROR: File exists"));
    EXPECT_EQ(notifier.messages, QStringList({QStringLiteral("File exists")}));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/Art/"), QStringLiteral("In/Art/Alb/"),
                                   QStringLiteral("In/Art/Alb/Taken.mp3"), QStringLiteral("In/Art/New/"),
                                   QStringLiteral("In/Art/New/Clash.mp3"), QStringLiteral("In/Taken.mp3"),
                                   QStringLiteral("In/b.mp3")}));
    EXPECT_EQ(Read(QStringLiteral("In/Art/Alb/Taken.mp3")), ContentOf(QStringLiteral("In/a.mp3")));
    EXPECT_EQ(Read(QStringLiteral("In/Taken.mp3")), QByteArray("taken here"));
    EXPECT_EQ(Read(QStringLiteral("In/Art/New/Clash.mp3")), QByteArray("taken there"));
    EXPECT_EQ(PathOfRow(TagList::V1, 0), Path(QStringLiteral("In/Art/Alb/Taken.mp3")));
    EXPECT_EQ(PathOfRow(TagList::V2, 1), Path(QStringLiteral("In/b.mp3")));
}

TEST_F(RenameFilesTest, SecondFileOfABatchWithTheSameNameFails)
{
    Load({Titled("Same", {}, "In/a.mp3"), Titled("Same", {}, "In/b.mp3")});
    Rename(Formats(QStringLiteral("<Title>"), {}));

    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(StatusOf(TagList::V1, 1), QStringLiteral("ERROR: File exists"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/Same.mp3"), QStringLiteral("In/b.mp3")}));
    EXPECT_EQ(Read(QStringLiteral("In/Same.mp3")), ContentOf(QStringLiteral("In/a.mp3")));
    EXPECT_EQ(Read(QStringLiteral("In/b.mp3")), ContentOf(QStringLiteral("In/b.mp3")));
    EXPECT_EQ(PathOfRow(TagList::V2, 1), Path(QStringLiteral("In/b.mp3")));
}

const QString kEmptyNameStatus = QStringLiteral(
    "ERROR: The format builds an empty name: the file has no tag, or the tag fields the format uses are empty.");

TEST_F(RenameFilesTest, NameWithoutTextFailsSayingWhyAndLeavesTheFile)
{
    Song untagged = Titled("ignored", {}, "In/a.mp3");
    untagged.noTag = true;
    // a has no tag and c has an empty title, so both are refused with the empty-name status even
    // though the format adds "!". b's "/" is not empty: it is removed, and the file is renamed
    // "!.mp3".
    Load({untagged, Titled("/", {}, "In/b.mp3"), Titled("", {}, "In/c.mp3")});
    const BatchResult result = Rename(Formats(QStringLiteral("<Title>!"), {}));

    EXPECT_EQ(result.failed, 2);  // "/" cleans down to "!"
    EXPECT_EQ(StatusOf(TagList::V1, 0), kEmptyNameStatus);
    EXPECT_EQ(StatusOf(TagList::V1, 2), kEmptyNameStatus);
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/!.mp3"), QStringLiteral("In/a.mp3"),
                                   QStringLiteral("In/c.mp3")}));
}

// Names that are built but leave nothing usable: the invalid-name error.
TEST_F(RenameFilesTest, NameOfNothingButRemovedCharactersOrDotsIsRefused)
{
    // Titles made only of removed characters, dots or blanks are refused with the invalid-path
    // status, and the file keeps its name.
    for (const char* title : {"/:*", "..", ". . .", "?.*."}) {
        SCOPED_TRACE(title);
        Load({Titled(QString::fromLatin1(title), {}, "In/a.mp3")});
        Rename(Formats(QStringLiteral("<Title>"), {}));
        EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("ERROR: All or part of the path is invalid."));
        EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/a.mp3")}));
    }
}

TEST_F(RenameFilesTest, LongNameIsCutTo239CharactersBeforeTheExtension)
{
    // 238 a's, a blank and 7 b's make 246 characters. The cut to 239 leaves 238 a's and the blank,
    // and the blank is removed as well.
    const QString title = QString(238, QLatin1Char('a')) + QStringLiteral(" bbbbbbb");
    Load({Titled(title, {}, "In/a.mp3")});
    Rename(Formats(QStringLiteral("<Title>"), {}));
    // The cut leaves a blank at the end, which goes too.
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/") + QString(238, QLatin1Char('a')) + ".mp3"}));
}

TEST_F(RenameFilesTest, LongNameInManyBytesStillFitsTheFileSystemAndKeepsItsBitrate)
{
    // 400 bytes cannot fit 255. The name is cut by bytes, keeps " - 128 kbps.mp3" at its end, and
    // starts with the title's first letters.
    const QString title = QString(200, QChar(0x00E9));  // 400 bytes in UTF-8
    Load({Titled(title, {}, "In/a.mp3")});
    Rename(Formats(QStringLiteral("<Title>"), {}, {.appendBitrate = true}));

    ASSERT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    const QString name = model.RowPath(TagList::V1, 0).fileName;
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.endsWith(QStringLiteral(" - 128 kbps.mp3"))) << name.toStdString();
    EXPECT_TRUE(title.startsWith(name.chopped(15))) << name.toStdString();
    EXPECT_GT(name.size(), 100);
    EXPECT_TRUE(QFileInfo::exists(PathOfRow(TagList::V1, 0)));
}

TEST_F(RenameFilesTest, ReadOnlyFileIsMadeWritableAndRenamed)
{
    Load({Titled("New", {}, "In/a.mp3")});
    // A 0444 file is renamed and comes out writable by its owner.
    ASSERT_EQ(::chmod(QFile::encodeName(Path(QStringLiteral("In/a.mp3"))).constData(), 0444), 0);
    Rename(Formats(QStringLiteral("<Title>"), {}));
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("In/New.mp3"))).permissions() & QFileDevice::WriteOwner);
}

TEST_F(RenameFilesTest, FolderWithoutWritePermissionFailsTheFile)
{
    Load({Titled("New", {}, "In/a.mp3")});
    const QByteArray folder = QFile::encodeName(Path(QStringLiteral("In")));
    // The test folder is opened to 0755 and In is closed to 0555. The rename runs without
    // privileges, so the folder's mode applies, and the mode is restored afterwards so the folder
    // can be cleaned up.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    const int result = fixture::RunWithoutPrivileges([&] {
        Rename(Formats(QStringLiteral("<Title>"), {}));
        return StatusOf(TagList::V1, 0) == QStringLiteral("ERROR: Permission denied") ? 0 : 1;
    });
    ::chmod(folder.constData(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/a.mp3")}));
}

TEST_F(RenameFilesTest, FileThatVanishedFailsAndTheOthersGoOn)
{
    Load({Titled("One", {}, "In/a.mp3"), Titled("Two", {}, "In/b.mp3")});
    QFile::remove(Path(QStringLiteral("In/a.mp3")));
    const BatchResult result = Rename(Formats(QStringLiteral("<Title>"), QStringLiteral("<Current Folder>/<Artist>/")));

    EXPECT_EQ(result.failed, 1);
    // a fails with the system's text for ENOENT. b is still moved, and In/Art is made for it.
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("ERROR: No such file or directory"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/Art/"), QStringLiteral("In/Art/Two.mp3")}));
}

TEST_F(RenameFilesTest, VanishedFileMovedByFolderOnlyLeavesNoFolderBehind)
{
    Load({Titled("One", {}, "In/a.mp3")});
    QFile::remove(Path(QStringLiteral("In/a.mp3")));
    Rename(Formats({}, QStringLiteral("<Current Folder>/<Artist>/<Title>/")));

    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("ERROR: No such file or directory"));
    EXPECT_EQ(notifier.messages, QStringList({QStringLiteral("No such file or directory")}));
    // No folder was made for the file that vanished, and In is left empty.
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/")}));
}

TEST_F(RenameFilesTest, TagTextCannotLeaveTheFolderChain)
{
    // The artist "../..", the title ".." and the album "x/../y" plus a control character are
    // cleaned. The levels made only of dots vanish, and the album becomes "x..y", so the file
    // moves only to In/x..y and keeps its name.
    Load({{QStringLiteral("In/a.mp3"), QStringLiteral("../.."), QStringLiteral(".."), QStringLiteral("x/../y\x01"),
           {}}});
    Rename(Formats({}, QStringLiteral("<Current Folder>/<Artist>/<Title>/<Album>/")));

    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/x..y/"), QStringLiteral("In/x..y/a.mp3")}));
}

TEST_F(RenameFilesTest, RowsOfBothListsShowTheNewPathWhateverTheirOrder)
{
    Load({Titled("One", {}, "In/a.mp3"), Titled("Two", {}, "In/b.mp3"), Titled("Three", {}, "In/c.mp3")});
    // The ID3v2 list is sorted descending by file name. The renames then follow the V1 rows, and
    // each V2 row shows its own file's new path.
    model.SortRows(TagList::V2, kFileNameColumn, false);  // c, b, a
    Rename(Formats(QStringLiteral("<Title>"), {}));

    EXPECT_EQ(model.RowPath(TagList::V1, 0).fileName, QStringLiteral("One.mp3"));
    EXPECT_EQ(model.RowPath(TagList::V2, 2).fileName, QStringLiteral("One.mp3"));
    EXPECT_EQ(model.RowPath(TagList::V2, 0).filePath, Path(QStringLiteral("In/Three.mp3")));
    EXPECT_EQ(model.FindRowByPath(TagList::V2, Path(QStringLiteral("In/Two.mp3"))), 1);
}

// --- moves by the directory format ---

TEST_F(RenameFilesTest, AbsoluteBaseGathersFilesFromAnywhereAndASecondRunLeavesThem)
{
    Load({{QStringLiteral("In/a.mp3"), QStringLiteral("A")}, {QStringLiteral("Other/deep/b.mp3"), QStringLiteral("B")}});
    // An absolute base gathers files from different folders under one tree.
    const CustomFormats formats = Formats({}, Path(QStringLiteral("Songs/<Artist>/")));
    Rename(formats);

    // "Other/deep" is emptied but not below "Songs/B", so it stays.
    const QStringList gathered = {QStringLiteral("In/"), QStringLiteral("Other/"), QStringLiteral("Other/deep/"),
                                  QStringLiteral("Songs/"), QStringLiteral("Songs/A/"),
                                  QStringLiteral("Songs/A/a.mp3"), QStringLiteral("Songs/B/"), QStringLiteral("Songs/B/b.mp3")};
    EXPECT_EQ(Tree(), gathered);
    EXPECT_EQ(Read(QStringLiteral("Songs/B/b.mp3")), ContentOf(QStringLiteral("Other/deep/b.mp3")));

    // On the second run every file is already where the format puts it. Both rows report OK, the
    // tree is unchanged and no message is raised.
    Rename(formats);
    EXPECT_EQ(Tree(), gathered);
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(StatusOf(TagList::V1, 1), QStringLiteral("OK"));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(RenameFilesTest, CurrentFolderBaseBuildsTheChainAgainOnEveryRun)
{
    Load({{QStringLiteral("In/x.mp3"), QStringLiteral("A"), {}, QStringLiteral("B")}});
    const CustomFormats formats = Formats({}, QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
    // The base is the file's current folder, so each run adds <Artist>/<Album> below the place
    // where the file now is.
    Rename(formats);
    Rename(formats);
    EXPECT_EQ(PathOfRow(TagList::V1, 0), Path(QStringLiteral("In/A/B/A/B/x.mp3")));
    EXPECT_TRUE(Exists(QStringLiteral("In/A/B/A/B/x.mp3")));
}

struct LeftBehindCase {
    const char* what;
    QString file;      // below the test folder
    QString format;    // the directory format, below the test folder
    QString artist;
    QString extra;     // another file that is there, or empty
    QStringList tree;  // afterwards
};

class FoldersLeftBehind : public RenameFilesTest, public ::testing::WithParamInterface<LeftBehindCase> {};

TEST_P(FoldersLeftBehind, EmptiedFoldersGoOnlyBelowTheNewFolder)
{
    const LeftBehindCase& c = GetParam();
    Load({{c.file, c.artist}});
    if (!c.extra.isEmpty())
        fixture::WriteFile(Path(c.extra), "kept");
    Rename(Formats({}, Path(c.format)));
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    // Folders emptied by the move are removed only when they lie below the new folder. A folder
    // that still holds a file or a folder stays.
    EXPECT_EQ(Tree(), c.tree);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FoldersLeftBehind,
    ::testing::Values(
        LeftBehindCase{"up one level", "Songs/A/B/x.mp3", "Songs/<Artist>/", "A", {},
                       {"Songs/", "Songs/A/", "Songs/A/x.mp3"}},
        LeftBehindCase{"up two levels", "Songs/A/B/C/x.mp3", "Songs/<Artist>/", "A", {},
                       {"Songs/", "Songs/A/", "Songs/A/x.mp3"}},
        LeftBehindCase{"a folder that still holds a file stays", "Songs/A/B/x.mp3", "Songs/<Artist>/", "A", "Songs/A/B/note.txt",
                       {"Songs/", "Songs/A/", "Songs/A/B/", "Songs/A/B/note.txt", "Songs/A/x.mp3"}},
        LeftBehindCase{"holding a folder counts too", "Songs/A/B/x.mp3", "Songs/<Artist>/", "A", "Songs/A/B/C/.keep",
                       {"Songs/", "Songs/A/", "Songs/A/B/", "Songs/A/B/C/", "Songs/A/B/C/.keep", "Songs/A/x.mp3"}},
        LeftBehindCase{"same first letters are no ancestor", "AB/C/x.mp3", "<Artist>/", "A", {},
                       {"A/", "A/x.mp3", "AB/", "AB/C/"}}),
    [](const auto& info) { return fixture::ParamName(QString::fromLatin1(info.param.what)); });

TEST_F(RenameFilesTest, MoveOntoAnExistingFileFailsWithTheSystemMessage)
{
    Load({{QStringLiteral("In/x.mp3"), QStringLiteral("A")}});
    fixture::WriteFile(Path(QStringLiteral("In/A/x.mp3")), "already there");
    Rename(Formats({}, QStringLiteral("<Current Folder>/<Artist>/")));

    EXPECT_EQ(notifier.messages, QStringList({QStringLiteral("File exists")}));
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("ERROR: File exists"));
    // The existing file keeps its content, and x stays in In with its old path.
    EXPECT_EQ(Read(QStringLiteral("In/A/x.mp3")), QByteArray("already there"));
    EXPECT_EQ(Read(QStringLiteral("In/x.mp3")), ContentOf(QStringLiteral("In/x.mp3")));
    EXPECT_EQ(PathOfRow(TagList::V1, 0), Path(QStringLiteral("In/x.mp3")));
}

TEST_F(RenameFilesTest, LiteralLevelThatClimbsIsRefusedBeforeAnyFolderIsMade)
{
    Load({{QStringLiteral("In/x.mp3"), QStringLiteral("A")}});
    // The literal ".." level is refused as an invalid argument before In/A is made, so the tree is
    // unchanged.
    Rename(Formats({}, QStringLiteral("<Current Folder>/<Artist>/../")));
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("ERROR: Invalid argument"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/x.mp3")}));
}

}  // namespace
