// Create Directory on real files: the folder chain of the directory format
// is made and the file moved into it under its own name.

#include "RenameTestSupport.h"

#include "ops/CRenameFiles.h"

#include <sys/stat.h>

using namespace renametest;

namespace {

class CreateDirectoriesTest : public RenameTest {
protected:
    // Runs Create Directories over every row of `list` (V1 unless given). The "<Title>" filename
    // format is passed, but this command ignores it.
    BatchResult CreateDirectories(const QString& dirFormat, TagList list = TagList::V1)
    {
        CRenameFiles renamer(model, list, Formats(QStringLiteral("<Title>"), dirFormat), notifier);
        return RunAll(list, CRenameFiles::CreateDirectoriesLabel(),
                      [&](int row, const QString& path) { renamer.CreateDirectories(row, path); });
    }

    // Used to show that the move keeps the file's modification time.
    static QDateTime ModifiedAt(const QString& path) { return QFileInfo(path).lastModified(); }
};

// The folder chain is built under each file's current folder: one level for the artist, one for
// the album.
const QString kArtistAlbum = QStringLiteral("<Current Folder>/<Artist>/<Album>/");

TEST_F(CreateDirectoriesTest, MovesIntoTheChainAndTouchesNothingElse)
{
    Load({{QStringLiteral("In/x.mp3"), QStringLiteral("A"), QStringLiteral("Title"), QStringLiteral("B")},
          {QStringLiteral("In/y.mp3"), QStringLiteral("A"), QStringLiteral("Other"), {}}});
    // Never loaded, so no row refers to it; it must stay where it is with its content.
    fixture::WriteFile(Path(QStringLiteral("In/unlisted.mp3")), "not selected");
    const QDateTime before = ModifiedAt(Path(QStringLiteral("In/x.mp3")));

    const BatchResult result = CreateDirectories(kArtistAlbum);

    EXPECT_EQ(result.succeeded, 2);
    // The file keeps its name: the filename format plays no part. An empty
    // album adds no folder.
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/A/"), QStringLiteral("In/A/B/"),
                                   QStringLiteral("In/A/B/x.mp3"), QStringLiteral("In/A/y.mp3"),
                                   QStringLiteral("In/unlisted.mp3")}));
    EXPECT_EQ(Read(QStringLiteral("In/A/B/x.mp3")), ContentOf(QStringLiteral("In/x.mp3")));
    // The moved file keeps the modification time it had before the move.
    EXPECT_EQ(ModifiedAt(Path(QStringLiteral("In/A/B/x.mp3"))), before);
    EXPECT_EQ(Read(QStringLiteral("In/unlisted.mp3")), QByteArray("not selected"));
    // The row's path follows the file in both lists, not only in the list the command ran on.
    EXPECT_EQ(PathOfRow(TagList::V1, 0), Path(QStringLiteral("In/A/B/x.mp3")));
    EXPECT_EQ(model.RowPath(TagList::V2, 1).filePath, Path(QStringLiteral("In/A/y.mp3")));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(CreateDirectoriesTest, FileWithoutTagStaysWhereItIs)
{
    Song untagged{QStringLiteral("In/x.mp3"), QStringLiteral("A"), {}, QStringLiteral("B")};
    // A row marked as having no tag still ends as OK, but its file is not moved.
    untagged.noTag = true;
    Load({untagged});
    CreateDirectories(kArtistAlbum);
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/x.mp3")}));
}

TEST_F(CreateDirectoriesTest, ReadOnlyFileIsMadeWritableAndMoved)
{
    Load({{QStringLiteral("In/x.mp3"), QStringLiteral("A")}});
    // 0444 leaves the file read-only for everyone; after the move the owner has write permission
    // again.
    ASSERT_EQ(::chmod(QFile::encodeName(Path(QStringLiteral("In/x.mp3"))).constData(), 0444), 0);
    CreateDirectories(kArtistAlbum);
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("In/A/x.mp3"))).permissions() & QFileDevice::WriteOwner);
}

TEST_F(CreateDirectoriesTest, FolderThatCannotBeMadeShowsTheSystemMessageAndLeavesTheFile)
{
    Load({{QStringLiteral("In/x.mp3"), QStringLiteral("A"), {}, QStringLiteral("B")}});
    // A plain file where folder A should be stops the folder chain from being made.
    fixture::WriteFile(Path(QStringLiteral("In/A")), "a file where the folder would go");

    CreateDirectories(kArtistAlbum);

    // The system's text is shown to the user once and also becomes the row's error status.
    EXPECT_EQ(notifier.messages, QStringList({QStringLiteral("Not a directory")}));
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("ERROR: Not a directory"));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("In/A"), QStringLiteral("In/x.mp3")}));
    // The row still points at the file, which was never moved.
    EXPECT_EQ(PathOfRow(TagList::V1, 0), Path(QStringLiteral("In/x.mp3")));
}

TEST_F(CreateDirectoriesTest, SecondFileMeetingTheFirstOnesNameStays)
{
    // Both files end up with the same target, Songs/A/B/A/x.mp3, under an absolute format. The
    // first row takes it, and the second fails and stays in Other.
    Load({{QStringLiteral("In/x.mp3"), QStringLiteral("A"), {}, QStringLiteral("B")},
          {QStringLiteral("Other/x.mp3"), QStringLiteral("A"), {}, QStringLiteral("B")}});
    // The second file meets the first one's name in the chain.
    CreateDirectories(Path(QStringLiteral("Songs/<Artist>/<Album>/<Artist>/")));

    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("OK"));
    // The target is not replaced; the system's "File exists" text is both reported and shown as
    // the status.
    EXPECT_EQ(StatusOf(TagList::V1, 1), QStringLiteral("ERROR: File exists"));
    EXPECT_EQ(notifier.messages, QStringList({QStringLiteral("File exists")}));
    EXPECT_EQ(Read(QStringLiteral("Songs/A/B/A/x.mp3")), ContentOf(QStringLiteral("In/x.mp3")));
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/"), QStringLiteral("Other/"), QStringLiteral("Other/x.mp3"), QStringLiteral("Songs/"),
                                   QStringLiteral("Songs/A/"), QStringLiteral("Songs/A/B/"), QStringLiteral("Songs/A/B/A/"),
                                   QStringLiteral("Songs/A/B/A/x.mp3")}));
}

TEST_F(CreateDirectoriesTest, MissingFileFailsWithItsCause)
{
    Load({{QStringLiteral("In/x.mp3"), QStringLiteral("A")}});
    // Deleted after loading, so the row refers to a file that is gone when the command runs.
    QFile::remove(Path(QStringLiteral("In/x.mp3")));
    CreateDirectories(kArtistAlbum);
    EXPECT_EQ(StatusOf(TagList::V1, 0), QStringLiteral("ERROR: file was not found."));
    // No folder is made for a file that cannot be moved.
    EXPECT_EQ(Tree(), QStringList({QStringLiteral("In/")}));
}

TEST_F(CreateDirectoriesTest, WorksOnTheRecordsOfTheWorkingList)
{
    Load({{QStringLiteral("In/x.mp3"), QStringLiteral("V1 artist")}});
    model.v2Tags[0].artist = QStringLiteral("V2 artist");
    // The chain uses the V2 artist because the command runs on the V2 list. The V1 row still
    // follows the moved file.
    CreateDirectories(kArtistAlbum, TagList::V2);
    EXPECT_TRUE(Exists(QStringLiteral("In/V2 artist/x.mp3")));
    EXPECT_EQ(PathOfRow(TagList::V1, 0), Path(QStringLiteral("In/V2 artist/x.mp3")));
}

TEST_F(CreateDirectoriesTest, NeedsTheDirectoryFormatBox)
{
    CustomFormats formats = Formats(QStringLiteral("<Title>"), kArtistAlbum);
    EXPECT_TRUE(CRenameFiles::CheckDirFormatBox(formats, notifier));
    EXPECT_TRUE(notifier.messages.isEmpty());
    // With the directory format box cleared, the check fails and asks the user once to fill it in
    // and tick it.
    formats.useDirFormat = false;
    EXPECT_FALSE(CRenameFiles::CheckDirFormatBox(formats, notifier));
    EXPECT_EQ(notifier.messages, QStringList({QStringLiteral("Please specify and check the directory format box")}));
}

}  // namespace
