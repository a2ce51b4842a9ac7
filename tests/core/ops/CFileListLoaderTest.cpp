/*
 * Drives CFileListLoader over a temporary folder of seven three-byte files and checks what ends up
 * in the fixture's CFileListModel and CStatusLine. SetUp writes the same files before every test.
 * Load builds a fresh loader around the model and status line, which outlive it and are what each
 * test inspects. Paths reads a list back as full file paths in row order, so both order and
 * membership are compared.
 */
#include "ops/CFileListLoader.h"

#include "fixtures/FixtureFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileListLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a valid temporary folder every path built below would point nowhere, so the
        // fixture stops here.
        ASSERT_TRUE(dir.isValid());
        // Any bytes named *.mp3 are listed (with the invalid MPEG texts).
        for (const char* name : {"music/b.mP3", "music/a.MP3", "music/c.mp3.txt", "music/d.mp3/e.mp3",
                                 "other/z.mp3", "loose.Mp3", "notes.txt"})
            fixture::WriteFile(Path(QString::fromLatin1(name)), "xyz");
    }

    // Joins with a forward slash onto the folder path, the exact form the tests expect to read
    // back from filePath.
    QString Path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }

    // Returns the filePath of every row of the given list in row order, so a comparison also
    // checks the order of rows.
    QStringList Paths(TagList list) const
    {
        QStringList paths;
        for (int r = 0; r < model.RowCount(list); ++r)
            paths << model.RowPath(list, r).filePath;
        return paths;
    }

    // recurse defaults to false, so subfolders are only entered when a test asks for it.
    void Load(const QStringList& targets, bool recurse = false)
    {
        CFileListLoader loader(model, statusLine, recurse);
        loader.Load(targets);
    }

    QTemporaryDir dir;
    CFileListModel model;
    CStatusLine statusLine;
};

}  // namespace

// Targets are handled in the order given. The folder other yields z.mp3, the loose file comes
// next, and notes.txt is dropped. Then music yields a.MP3 before b.mP3, while c.mp3.txt and the
// subfolder d.mp3 are skipped. The .mp3 match ignores letter case.
TEST_F(FileListLoaderTest, FoldersAreScannedAndFilesReadInTargetOrder)
{
    Load({Path("other"), Path("loose.Mp3"), Path("notes.txt"), Path("music")});
    const QStringList expected = {Path("other/z.mp3"), Path("loose.Mp3"), Path("music/a.MP3"), Path("music/b.mP3")};
    EXPECT_EQ(Paths(TagList::V1), expected);
    EXPECT_EQ(Paths(TagList::V2), expected);
    EXPECT_EQ(model.fileCount, 4);
    // The second row's fileName is the bare name, without the folder.
    EXPECT_EQ(model.RowPath(TagList::V1, 1).fileName, QStringLiteral("loose.Mp3"));
    EXPECT_EQ(statusLine.StatusText(), QStringLiteral("Status: 4 Files"));
}

// With recurse set, the subfolder's e.mp3 is listed after the files a and b of the folder itself.
TEST_F(FileListLoaderTest, RecursingListsSubfoldersSortedByName)
{
    Load({Path("music")}, true);
    EXPECT_EQ(Paths(TagList::V1), QStringList({Path("music/a.MP3"), Path("music/b.mP3"), Path("music/d.mp3/e.mp3")}));
}

// b.mP3 is named first and met again inside music, and a.MP3 is reached both through the folder
// and through a path with "..". Each is listed once, at its first position and under the plain
// path.
TEST_F(FileListLoaderTest, AFileMetTwiceIsListedOnce)
{
    Load({Path("music/b.mP3"), Path("music"), Path("music/../music/a.MP3")});
    EXPECT_EQ(Paths(TagList::V1), QStringList({Path("music/b.mP3"), Path("music/a.MP3")}));
}

// For each file the V1 row and the V2 row compare equal in path, status and mpeg. The files hold
// no ID3v1.1 tag, so the V1 record shows noTag 1, track "0" and genre "Other".
TEST_F(FileListLoaderTest, RecordsOfEachFileAreLinkedAndRead)
{
    Load({Path("loose.Mp3"), Path("music")});
    ASSERT_EQ(model.RowCount(TagList::V1), 3);
    for (int r = 0; r < 3; ++r) {
        const structID3v11& v1 = *model.v1Rows[static_cast<size_t>(r)];
        const structID3v2x& v2 = *model.v2Rows[static_cast<size_t>(r)];
        EXPECT_EQ(v1.path, v2.path) << r;
        EXPECT_EQ(v1.status, v2.status) << r;
        EXPECT_EQ(v1.mpeg, v2.mpeg) << r;
        EXPECT_EQ(v1.noTag, 1) << r;
        EXPECT_EQ(v1.track, QStringLiteral("0")) << r;
        EXPECT_EQ(v1.genre, QStringLiteral("Other")) << r;
        EXPECT_EQ(v1.mpeg->fileSize, QStringLiteral("3 bytes")) << r;
    }
}

// LoadFiles lists the given paths as they are and in order, and leaves the progress text on the
// status line instead of the final count that Load shows.
TEST_F(FileListLoaderTest, LoadFilesCountsThemOnTheStatusLine)
{
    CFileListLoader::LoadFiles(model, {Path("music/a.MP3"), Path("loose.Mp3")}, statusLine);
    EXPECT_EQ(Paths(TagList::V1), QStringList({Path("music/a.MP3"), Path("loose.Mp3")}));
    EXPECT_EQ(statusLine.StatusText(), QStringLiteral("Status: Reading 2 of 2 Files"));
}

// CheckTargets gives one message per target that cannot be listed, in target order. A missing path
// or an empty string gives "no such file or folder", and a file not ending in .mp3 gives the MP3
// message. Folders, .mp3 files and the folder named d.mp3 pass, so a list with only good targets
// gives an empty result.
TEST_F(FileListLoaderTest, TargetsThatCannotBeListedAreNamed)
{
    EXPECT_EQ(CFileListLoader::CheckTargets({Path("music"), Path("nothing"), Path("loose.Mp3"), Path("notes.txt"),
                                             Path("music/d.mp3"), QString()}),
              QStringList({Path("nothing") + ": no such file or folder",
                           Path("notes.txt") + ": not an MP3 file (the name must end in \".mp3\")",
                           ": no such file or folder"}));
    EXPECT_TRUE(CFileListLoader::CheckTargets({Path("music/a.MP3"), Path("other")}).isEmpty());
}
