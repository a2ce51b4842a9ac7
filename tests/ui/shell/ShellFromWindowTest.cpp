// The shell commands as the user reaches them in the main window: the menu
// keys and menu commands act on the current list's rows, and Delete File
// leaves exactly the trashed files' rows out of both lists.

#include "ui/WindowFixture.h"

#include "app/CommandId.h"
#include "fixtures/FixtureFiles.h"
#include "ui/shell/RecordingPlayer.h"
#include "ui/shell/TemporaryTrash.h"
#include "ui/shell/UrlRecorder.h"

#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

using fixture::WindowFixture;

namespace {

// Exact text sent once per command run on an empty selection.
const QString kNoItems = QStringLiteral("No items were selected!\n");

// Builds contents with only an ID3v1 tag, holding the given title and artist; every other field
// keeps its default.
fixture::Mp3Contents Tagged(const QByteArray& title, const QByteArray& artist = {})
{
    fixture::Id3v1Fields fields;
    fields.title = title;
    fields.artist = artist;
    fixture::Mp3Contents item;
    item.v1 = fields;
    return item;
}

// A window on three files, listed by name: "a; rm -rf b.mp3.mp3", "b.mp3",
// "c $(id).mp3". The player is the recording one; the look-up service and
// the trash are the test's.
class ShellFromWindow : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-test-bus");
        // The names carry shell syntax (';' and '$(...)'). Run through a shell, the first would
        // remove b.mp3 and the third would substitute command output, so the tests check that each
        // arrives as one whole argument.
        w.AddMp3(QStringLiteral("a; rm -rf b.mp3.mp3"), Tagged("so what", "miles davis"));
        w.AddMp3(QStringLiteral("b.mp3"), Tagged("Track #3 & more?"));
        w.AddMp3(QStringLiteral("c $(id).mp3"));
        // Written before Start so the window reads a player command naming the recording script
        // and a look-up host under test.
        w.WriteSettings(QStringLiteral("[Shell]\nEnqueueCommand=%1\nLookupBaseAddress=https://music.example\n")
                            .arg(player.Command()));
        w.Start();
        w.Refresh();
        ASSERT_EQ(w.RowCount(TagList::V1), 3);
        // Messages from start-up are dropped so each test counts only its own.
        w.notifier.messages.clear();
    }

    QString PathOf(int row) const { return w.Path(w.Cell(TagList::V1, row, 0)); }

    // player, trash and urls are declared before w, so they are built before the window and
    // destroyed after it: HOME is redirected and addresses are caught for the window's whole life.
    RecordingPlayer player;
    TemporaryTrash trash;
    UrlRecorder urls;
    WindowFixture w;
};

TEST_F(ShellFromWindow, CtrlQEnqueuesEverySelectedFileAsOneArgument)
{
    w.SelectRows(TagList::V1, {0, 2});
    w.Press(Qt::Key_Q, Qt::ControlModifier);
    // Two selected rows give two separate runs, each "-e" plus one path; runs may finish in any
    // order, so they are sorted before the comparison.
    ASSERT_TRUE(player.WaitForRuns(2));
    QList<QStringList> runs = player.Runs();
    std::sort(runs.begin(), runs.end());
    EXPECT_EQ(runs, (QList<QStringList>{{QStringLiteral("-e"), PathOf(0)}, {QStringLiteral("-e"), PathOf(2)}}));
    // b.mp3 still exists, so the ';' in the first name ran no command.
    EXPECT_TRUE(QFile::exists(w.Path(QStringLiteral("b.mp3"))));
    EXPECT_TRUE(w.notifier.messages.isEmpty());
}

TEST_F(ShellFromWindow, CtrlEnterPlaysAndCtrlLOpensTheFolders)
{
    w.SelectRows(TagList::V1, {1, 2});
    w.Press(Qt::Key_Return, Qt::ControlModifier);
    w.Press(Qt::Key_L, Qt::ControlModifier);
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(PathOf(1)).absolutePath());
    // Ctrl+Enter opens only the first selected row's file, while Ctrl+L opens the folder of each
    // selected row, here the same folder twice.
    EXPECT_EQ(urls.opened, (QList<QUrl>{QUrl::fromLocalFile(PathOf(1)), folder, folder}));
}

TEST_F(ShellFromWindow, LookupMenuSendsTheFirstSelectedRowsCorrectedText)
{
    w.SelectRows(TagList::V1, {0, 1});
    // Rows 0 and 1 are selected, but only row 0's artist is used: "miles davis" becomes
    // "1:Miles|Davis".
    w.Window().RunCommand(CommandId::LookupArtist);
    w.SelectRows(TagList::V1, {1});
    // Row 1's title becomes "3:Track|#3|&|More?", with '#', '&' and '?' kept inside the decoded
    // value.
    w.Window().RunCommand(CommandId::LookupTitle);
    ASSERT_EQ(urls.opened.size(), 2);
    for (const QUrl& url : urls.opened) {
        EXPECT_EQ(url.host(), QStringLiteral("music.example"));
        EXPECT_EQ(url.path(), QStringLiteral("/cg/amg.dll"));
    }
    EXPECT_EQ(QUrlQuery(urls.opened[0]).queryItemValue(QStringLiteral("sql"), QUrl::FullyDecoded),
              QStringLiteral("1:Miles|Davis"));
    EXPECT_EQ(QUrlQuery(urls.opened[1]).queryItemValue(QStringLiteral("sql"), QUrl::FullyDecoded),
              QStringLiteral("3:Track|#3|&|More?"));
    // A row without a title opens nothing.
    w.SelectRows(TagList::V1, {2});
    w.Window().RunCommand(CommandId::LookupTitle);
    EXPECT_EQ(urls.opened.size(), 2);
}

TEST_F(ShellFromWindow, F9TrashesTheConfirmedFilesAndDropsExactlyTheirRows)
{
    const QString kept = PathOf(1);
    w.SelectRows(TagList::V1, {0, 2});
    // The notifier accepts by default, so one question naming the count is asked and the two files
    // go; Names lists the trash sorted by name.
    w.Press(Qt::Key_F9);
    EXPECT_EQ(w.notifier.messages, QStringList{QStringLiteral("Move these 2 files to the trash?")});
    EXPECT_EQ(trash.Names(), (QStringList{QStringLiteral("a; rm -rf b.mp3.mp3"), QStringLiteral("c $(id).mp3")}));
    ASSERT_EQ(w.RowCount(TagList::V1), 1);
    // Both lists lose exactly the trashed rows, leaving b.mp3 in each.
    ASSERT_EQ(w.RowCount(TagList::V2), 1);
    EXPECT_EQ(PathOf(0), kept);
    EXPECT_EQ(w.Path(w.Cell(TagList::V2, 0, 0)), kept);
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(ShellFromWindow, DecliningTheTrashKeepsEveryFileAndRow)
{
    // Makes the confirmation question answer no.
    w.notifier.answer = false;
    w.SelectRows(TagList::V1, {0, 1, 2});
    w.Press(Qt::Key_F9);
    EXPECT_EQ(w.notifier.messages, QStringList{QStringLiteral("Move these 3 files to the trash?")});
    EXPECT_TRUE(trash.Names().isEmpty());
    EXPECT_EQ(w.RowCount(TagList::V1), 3);
    EXPECT_EQ(w.RowCount(TagList::V2), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(QFile::exists(PathOf(row)));
}

TEST_F(ShellFromWindow, CommandsOnNoSelectionSayNoItemsWereSelected)
{
    w.SelectRows(TagList::V1, {});
    w.Press(Qt::Key_Q, Qt::ControlModifier);
    w.Press(Qt::Key_L, Qt::ControlModifier);
    w.Press(Qt::Key_F9);
    // Each of the three keys reports kNoItems once, and no row is removed.
    EXPECT_EQ(w.notifier.messages, QStringList(3, kNoItems));
    EXPECT_TRUE(urls.opened.isEmpty());
    EXPECT_EQ(w.RowCount(TagList::V1), 3);
}

} // namespace
