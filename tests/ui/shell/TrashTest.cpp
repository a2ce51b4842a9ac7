/*
 * Tests CShellCommands::DeleteFiles against a redirected trash. Each test confirms or declines
 * through RecordingNotifier, then checks the TrashOutcome fields, the files left in the folder and
 * the names in the trash. The last test passes an outcome to RemoveTrashedRows on a CFileListModel
 * whose two lists are sorted in opposite orders.
 */
#include "shell/CShellCommands.h"
#include "shell/RemoveTrashedRows.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/RecordingNotifier.h"
#include "model/CFileListModel.h"
#include "settings/CAppSettings.h"
#include "ui/shell/TemporaryTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Five files in a temporary folder, and a trash of the test's own.
class Trash : public testing::Test {
protected:
    void SetUp() override
    {
        // Each file holds its own name as content, so a later read shows which file is where.
        for (const char* name : {"one.mp3", "two.mp3", "three.mp3", "four.mp3", "five.mp3"})
            files.append(folder.Write(QString::fromLatin1(name), name));
    }

    QStringList Listed() const { return QDir(QFileInfo(files[0]).absolutePath()).entryList(QDir::Files, QDir::Name); }
    QStringList Trashed() const { return trash.Names(); }

    // Declared first so the environment is redirected before the shell is built, and restored only
    // after everything else is gone.
    TemporaryTrash trash;
    fixture::TestFolder folder;
    QStringList files; // one, two, three, four, five
    CAppSettings settings;
    RecordingNotifier notifier;
    CShellCommands shell{settings, notifier};
};

TEST_F(Trash, MovesExactlyTheConfirmedFiles)
{
    // Two files give a question that states the count; the trashed list keeps the order given, and
    // with nothing failed no reload is needed.
    const TrashOutcome outcome = shell.DeleteFiles({files[1], files[3]});
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Move these 2 files to the trash?")});
    EXPECT_EQ(outcome.trashed, (QStringList{files[1], files[3]}));
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_FALSE(outcome.NeedsReload());
    EXPECT_EQ(Listed(), (QStringList{"five.mp3", "one.mp3", "three.mp3"}));
    EXPECT_EQ(Trashed(), (QStringList{"four.mp3", "two.mp3"}));
    // The content is unchanged in the trash, so the file was moved whole.
    EXPECT_EQ(fixture::ReadFile(trash.FilesFolder() + QStringLiteral("/two.mp3")), "two.mp3");
    // The trash can put them back: each has its info record.
    EXPECT_TRUE(QFile::exists(trash.FilesFolder() + QStringLiteral("/../info/two.mp3.trashinfo")));
}

TEST_F(Trash, OneFileIsAskedForByName)
{
    const TrashOutcome outcome = shell.DeleteFiles({files[0]});
    // A single file is named in the question by its file name, not its full path.
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Move \"one.mp3\" to the trash?")});
    EXPECT_EQ(outcome.trashed, QStringList{files[0]});
    EXPECT_EQ(Trashed(), QStringList{"one.mp3"});
}

TEST_F(Trash, DecliningLeavesEveryFileAndAsksForAReload)
{
    notifier.answer = false;
    // Declining sets declined and asks for a reload even though nothing moved.
    const TrashOutcome outcome = shell.DeleteFiles(files);
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Move these 5 files to the trash?")});
    EXPECT_TRUE(outcome.declined);
    EXPECT_TRUE(outcome.trashed.isEmpty());
    EXPECT_TRUE(outcome.NeedsReload());
    EXPECT_EQ(Listed().size(), 5);
    EXPECT_TRUE(Trashed().isEmpty());
    for (const QString& path : files)
        EXPECT_EQ(fixture::ReadFile(path), QFileInfo(path).fileName().toUtf8());
}

TEST_F(Trash, AFileThatCannotBeMovedIsReportedAndTheRestStillGo)
{
    // gone.mp3 is never written, so moving it fails while the files before and after it are still
    // trashed; a failure means a reload is needed, and a second message lists the failed paths.
    const QString gone = folder.Path(QStringLiteral("gone.mp3"));
    const TrashOutcome outcome = shell.DeleteFiles({files[0], gone, files[4]});
    EXPECT_EQ(outcome.trashed, (QStringList{files[0], files[4]}));
    EXPECT_EQ(outcome.failed, QStringList{gone});
    EXPECT_TRUE(outcome.NeedsReload());
    ASSERT_EQ(notifier.messages.size(), 2);
    EXPECT_TRUE(notifier.messages[1].startsWith(QStringLiteral("These files could not be moved to the trash:\n")));
    EXPECT_TRUE(notifier.messages[1].contains(gone));
    EXPECT_EQ(Listed(), (QStringList{"four.mp3", "three.mp3", "two.mp3"}));
}

// A model of the five files; the ID3v2.x list sorted the other way round, so
// a file's rows differ between the lists.
void List(CFileListModel& model, const QStringList& paths)
{
    // The model is sized for the paths and filled, then Link runs before both lists are sorted by
    // file name, V1 ascending and V2 descending.
    model.Clear(paths.size());
    for (const QString& path : paths)
        model.Append({FileNameOf(path), path}, {}, {}, {}, {});
    model.Link();
    model.SortRows(TagList::V1, kFileNameColumn, true);
    model.SortRows(TagList::V2, kFileNameColumn, false);
}

QStringList RowPaths(const CFileListModel& model, TagList list)
{
    QStringList paths;
    for (int row = 0; row < model.RowCount(list); ++row)
        paths.append(model.RowPath(list, row).filePath);
    return paths;
}

TEST_F(Trash, TrashedFilesLeaveBothListsAndNothingElseDoes)
{
    CFileListModel model;
    List(model, files);
    const TrashOutcome outcome = shell.DeleteFiles({files[0], files[2], files[4]});
    // The result 3 matches the three trashed paths, though six rows leave across the two lists.
    EXPECT_EQ(RemoveTrashedRows(model, outcome.trashed), 3);
    // four, two by name; two, four the other way.
    EXPECT_EQ(RowPaths(model, TagList::V1), (QStringList{files[3], files[1]}));
    EXPECT_EQ(RowPaths(model, TagList::V2), (QStringList{files[1], files[3]}));
    // The records stay until the next scan.
    EXPECT_EQ(model.paths.size(), 5u);
}

} // namespace
