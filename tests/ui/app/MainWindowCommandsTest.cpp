// Every command of the buttons and menus through the window, on real files:
// after each, the lists show what is now on disk.

#include "ui/WindowFixture.h"

#include "app/CFormatControls.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "lists/CListDlg.h"
#include "pages/CID3V1Page.h"
#include "pages/CID3V2Page.h"
#include "pages/CLyricsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using fixture::WindowFixture;

namespace {

// Column indices of the ID3v1.1 list used by the checks; the tests also read column 0 for the file
// name, 3 for the album and 8 for the full path.
constexpr int kTitle = 1;
constexpr int kArtist = 2;
constexpr int kTagInfo = 9;
constexpr int kStatus = 22;

// A window on three files a, b, c with ID3v1.1 titles "one", "two", "three".
class CommandsTest : public testing::Test {
protected:
    // AddTagged writes the three files before Start; the ASSERT makes every test begin with three
    // rows, and the tests treat rows 0, 1 and 2 as a, b and c.
    void SetUp() override
    {
        w.AddTagged("a.mp3", "one");
        w.AddTagged("b.mp3", "two");
        w.AddTagged("c.mp3", "three");
        w.Start();
        w.Refresh();
        ASSERT_EQ(w.RowCount(TagList::V1), 3);
    }

    // Ticks the field's check box and types into its line edit. An ASSERT failure inside this void
    // helper returns only from the helper, so the calling test goes on to its own checks.
    void SetField(CTagPage& page, EditorField field, const QString& text)
    {
        page.FieldCheck(field)->setChecked(true);
        auto* line = qobject_cast<QLineEdit*>(page.FieldControl(field));
        ASSERT_NE(line, nullptr);
        line->setText(text);
    }

    WindowFixture w;
};

TEST_F(CommandsTest, WriteTagsFromTheEditorOnBothTagTabs)
{
    // Rows 0 and 2 only; clearing every check first means artist is the only field written, which
    // is why the titles stay and row 1 keeps an empty artist.
    w.SelectRows(TagList::V1, {0, 2});
    w.Window().V1Page().SetAllChecks(false);
    SetField(w.Window().V1Page(), EditorField::artist, QStringLiteral("Band"));
    w.Click("Write Tags");
    EXPECT_EQ(w.Cell(TagList::V1, 0, kArtist), QStringLiteral("Band"));
    EXPECT_EQ(w.Cell(TagList::V1, 1, kArtist), QString());
    EXPECT_EQ(w.Cell(TagList::V1, 2, kArtist), QStringLiteral("Band"));
    EXPECT_EQ(w.Cell(TagList::V1, 0, kTitle), QStringLiteral("one"));
    EXPECT_EQ(w.Window().StatusLine().StatusText(), QStringLiteral("Status: Mass Tagged 2 of 2 Files"));

    // Ctrl+2 switches to the ID3v2.x tab, index 1, where F3 is expected to write the tags just as
    // the button does on the first tab.
    w.Press(Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(w.Window().CurrentTab(), 1);
    w.SelectRows(TagList::V2, {1});
    w.Window().V2Page().SetAllChecks(false);
    SetField(w.Window().V2Page(), EditorField::title, QStringLiteral("Zwei"));
    w.Press(Qt::Key_F3);
    EXPECT_EQ(w.Cell(TagList::V2, 1, kTitle), QStringLiteral("Zwei"));
    // The ID3v1.1 tag of that file is untouched.
    EXPECT_EQ(w.Cell(TagList::V1, 1, kTitle), QStringLiteral("two"));
}

TEST_F(CommandsTest, WriteTagsByFilenameFormat)
{
    // Renaming moves the file's place in the list, so its row is looked up by name, both before
    // selecting and after writing.
    QFile::rename(w.Path("a.mp3"), w.Path("Artist A - Title A.mp3"));
    w.Refresh();
    // With the name format in use the fields come from the file name, so the editor's field check
    // boxes are expected to be disabled.
    w.Window().Formats().ToggleUseNameFormat();
    EXPECT_FALSE(w.Window().V1Page().FieldCheck(EditorField::artist)->isEnabled());
    w.SelectRows(TagList::V1, {w.RowOf(TagList::V1, "Artist A - Title A.mp3")});
    w.Click("Write Tags");
    const int row = w.RowOf(TagList::V1, "Artist A - Title A.mp3");
    EXPECT_EQ(w.Cell(TagList::V1, row, kArtist), QStringLiteral("Artist A"));
    EXPECT_EQ(w.Cell(TagList::V1, row, kTitle), QStringLiteral("Title A"));
    EXPECT_EQ(w.Window().StatusLine().StatusText(), QStringLiteral("Status: Tagged using Filename Format 1 of 1 Files"));
}

TEST_F(CommandsTest, WriteTagsOnTheLyricsTabTagsLyrics)
{
    // Ctrl+3 opens the lyrics tab, which works on the ID3v2.x list; noLyrics is zero for the two
    // rows that received the text and stays nonzero for the unselected third.
    w.Press(Qt::Key_3, Qt::ControlModifier);
    w.SelectRows(TagList::V2, {0, 1});
    w.Window().LyricsPage().TextBox()->setPlainText(QStringLiteral("la la"));
    w.Click("Write Tags");
    EXPECT_EQ(w.Window().StatusLine().StatusText(), QStringLiteral("Status: Tagged Lyrics 2 of 2 Files"));
    const auto& rows = w.Window().model.v2Rows;
    EXPECT_EQ(rows[0]->noLyrics, 0);
    EXPECT_EQ(rows[1]->noLyrics, 0);
    EXPECT_NE(rows[2]->noLyrics, 0);
}

TEST_F(CommandsTest, NothingSelectedGivesOneMessage)
{
    w.SelectRows(TagList::V1, {});
    // With no row selected the command is expected to report exactly one message rather than one
    // per file.
    w.Click("Remove Tags");
    EXPECT_EQ(w.notifier.messages, QStringList{QStringLiteral("No items were selected!\n")});
}

TEST_F(CommandsTest, RemoveTagsOnTheID3v1Tab)
{
    w.SelectRows(TagList::V1, {1});
    w.Click("Remove Tags");
    EXPECT_EQ(w.Cell(TagList::V1, 1, kTagInfo), QStringLiteral("No ID3v1.1 Tag"));
    EXPECT_EQ(w.Cell(TagList::V1, 0, kTagInfo), QStringLiteral("ID3v1.1 Tag"));
}

TEST_F(CommandsTest, CopyToID3v2AndBackAndSynchronize)
{
    w.SelectRows(TagList::V1, {0});
    // F6 copies ID3v1.1 to ID3v2.x after showing preference page 9, which the fixture records and
    // accepts by default.
    w.Press(Qt::Key_F6);
    EXPECT_EQ(w.dialogs.preferencePages, QList<int>{9});
    EXPECT_EQ(w.Cell(TagList::V2, w.RowOf(TagList::V2, "a.mp3"), kTitle), QStringLiteral("one"));

    // A declined preferences dialog must leave the file untouched, so b.mp3 has no ID3v2.x title
    // until F8 synchronizes the still-selected row.
    w.dialogs.preferencesAccepted = false;
    w.SelectRows(TagList::V1, {1});
    w.Press(Qt::Key_F6);
    EXPECT_EQ(w.Cell(TagList::V2, w.RowOf(TagList::V2, "b.mp3"), kTitle), QString());

    w.Press(Qt::Key_F8);
    EXPECT_EQ(w.Cell(TagList::V2, w.RowOf(TagList::V2, "b.mp3"), kTitle), QStringLiteral("two"));
    EXPECT_EQ(w.Window().StatusLine().StatusText(), QStringLiteral("Status: Synchronized Tags 1 of 1 Files"));
}

TEST_F(CommandsTest, CleanFilenamesCorrectCaseAndCleanID3v1)
{
    // The name exercises the cleaning rules: the underscore becomes a space, words get capitals
    // and the extension is lowercased, giving The End.mp3 in the same row.
    QFile::rename(w.Path("c.mp3"), w.Path("the_end.MP3"));
    w.Refresh();
    const int row = w.RowOf(TagList::V1, "the_end.MP3");
    w.SelectRows(TagList::V1, {row});
    w.Click("Clean Filenames");
    EXPECT_TRUE(QFile::exists(w.Path("The End.mp3")));
    EXPECT_EQ(w.Cell(TagList::V1, row, 0), QStringLiteral("The End.mp3"));

    // Ctrl+T corrects the case of the tags, turning the title three into Three; Ctrl+K then cleans
    // the ID3v1.1 tag of that row.
    w.Press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(w.Cell(TagList::V1, row, kTitle), QStringLiteral("Three"));
    w.Press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(w.Window().StatusLine().StatusText(), QStringLiteral("Status: Cleaned ID3v1.1 Tags 1 of 1 Files"));
}

TEST_F(CommandsTest, RemoveAllNonID3Tags)
{
    // The last 128 bytes, the ID3v1.1 tag, are replaced by an APE tag followed by a new ID3v1.1
    // tag, so there is a non-ID3 tag between the audio and the ID3v1.1 tag.
    fixture::WriteFile(w.Path("a.mp3"), fixture::ReadFile(w.Path("a.mp3")).chopped(128)
                                            + fixture::ApeTag(2000, {{"Title", "ape"}}) + fixture::Id3v1Tag({"one", {}, {}, {}, {}, 0, 12}));
    const qint64 before = QFileInfo(w.Path("a.mp3")).size();
    w.SelectRows(TagList::V1, {0});
    // Ctrl+Shift+Delete removes the non-ID3 tags: the file must shrink while the ID3v1.1 title
    // still reads one.
    w.Press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_LT(QFileInfo(w.Path("a.mp3")).size(), before);
    EXPECT_EQ(w.Cell(TagList::V1, 0, kTitle), QStringLiteral("one"));
}

TEST_F(CommandsTest, RenameByFormatAndCreateDirectory)
{
    // The artist is written first so the file-name format, whose saved default is <Artist> -
    // <Title>, yields Band - one.mp3.
    w.SelectRows(TagList::V1, {0});
    w.Window().V1Page().SetAllChecks(false);
    SetField(w.Window().V1Page(), EditorField::artist, QStringLiteral("Band"));
    w.Click("Write Tags");

    w.Window().Formats().ToggleUseNameFormat();
    w.SelectRows(TagList::V1, {0});
    w.Click("Rename Files");
    EXPECT_TRUE(QFile::exists(w.Path("Band - one.mp3")));
    EXPECT_EQ(w.Cell(TagList::V1, 0, 0), QStringLiteral("Band - one.mp3"));

    // Turning on the directory format moves the file into a folder built from its tags; the row
    // stays at 0 and its path column shows the new place.
    w.Window().Formats().ToggleUseDirFormat();
    w.SelectRows(TagList::V1, {0});
    w.Click("Create Directory");
    // "<Current Folder>/<Artist>/<Album>/": the empty album adds no level.
    EXPECT_TRUE(QFile::exists(w.Path("Band/Band - one.mp3")));
    EXPECT_EQ(w.Cell(TagList::V1, 0, 8), w.Path("Band/Band - one.mp3"));
}

TEST_F(CommandsTest, CreateDirectoryNeedsTheDirectoryFormatBox)
{
    w.SelectRows(TagList::V1, {0});
    // The directory format box is left unchecked, so the command is refused with a message instead
    // of moving anything.
    w.Click("Create Directory");
    EXPECT_EQ(w.notifier.messages, QStringList{QStringLiteral("Please specify and check the directory format box")});
}

TEST_F(CommandsTest, RenameFilesWithoutFormatEditsTheNameInPlace)
{
    w.SelectRows(TagList::V1, {1});
    // With no name format in use, F2 opens the cell editor on the file name instead of renaming by
    // format.
    w.Press(Qt::Key_F2);
    QTableView* view = w.List(TagList::V1).View();
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("renamed.mp3"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the edit from the event loop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(w.Path("renamed.mp3")));
    EXPECT_FALSE(QFile::exists(w.Path("b.mp3")));
    EXPECT_EQ(w.Cell(TagList::V1, 1, 0), QStringLiteral("renamed.mp3"));
    // The rename has to reach the ID3v2.x list too, which is checked by looking up the new name
    // there.
    EXPECT_EQ(w.Cell(TagList::V2, w.RowOf(TagList::V2, "renamed.mp3"), 0), QStringLiteral("renamed.mp3"));
}

TEST_F(CommandsTest, ExportDataWritesTheSelectedRows)
{
    // The fixture answers the save dialog with this path; two selected rows give three line ends,
    // only their titles appear, and preference page 3 is shown first.
    w.dialogs.exportFile = w.Path("out.txt");
    w.SelectRows(TagList::V1, {0, 1});
    w.Window().RunCommand(CommandId::ExportData);
    const QByteArray text = fixture::ReadFile(w.Path("out.txt"));
    EXPECT_EQ(text.count("\r\n"), 3);
    EXPECT_TRUE(text.contains("\"one\""));
    EXPECT_FALSE(text.contains("\"three\""));
    EXPECT_EQ(w.dialogs.preferencePages, QList<int>{3});
}

TEST_F(CommandsTest, DirectoryListsTheChosenFolderEvenWhenTheTypedNameDoesNotExist)
{
    w.AddTagged("other/z.mp3", "zed");
    // The fixture's folder dialog returns this folder; after reset the dialog counts as cancelled
    // and the listing must stay as it was.
    w.dialogs.folder = w.Path("other");
    w.Click("Directory");
    ASSERT_EQ(w.RowCount(TagList::V1), 1);
    EXPECT_EQ(w.Cell(TagList::V1, 0, kTitle), QStringLiteral("zed"));
    EXPECT_EQ(w.Window().Settings().currentDir, w.Path("other"));

    w.dialogs.folder.reset();
    w.Click("Directory");
    EXPECT_EQ(w.RowCount(TagList::V1), 1);
}

TEST_F(CommandsTest, FilesRemovedBehindTheProgramsBackFailAlone)
{
    // b.mp3 is deleted behind the list's back; the batch must fail that row alone, still write the
    // others, and not recreate the file.
    QFile::remove(w.Path("b.mp3"));
    w.SelectRows(TagList::V1, {0, 1, 2});
    w.Window().V1Page().SetAllChecks(false);
    SetField(w.Window().V1Page(), EditorField::album, QStringLiteral("LP"));
    w.Click("Write Tags");
    EXPECT_EQ(w.Cell(TagList::V1, 0, kStatus), QStringLiteral("OK"));
    EXPECT_TRUE(w.Cell(TagList::V1, 1, kStatus).startsWith(QStringLiteral("ERROR: ")));
    EXPECT_EQ(w.Cell(TagList::V1, 2, 3), QStringLiteral("LP"));
    EXPECT_FALSE(QFile::exists(w.Path("b.mp3")));
}

TEST_F(CommandsTest, VanishedFolderGivesAClearStatus)
{
    // Settings are written empty before the folder is removed, so the refresh works on a folder
    // that no longer exists.
    w.WriteSettings(QString());
    QDir(w.Folder()).removeRecursively();
    w.Refresh();
    EXPECT_EQ(w.RowCount(TagList::V1), 0);
    EXPECT_TRUE(w.Window().StatusLine().StatusText().contains(QStringLiteral("cannot be found")));
}

TEST_F(CommandsTest, FieldCommandsActOnTheCurrentPageOnly)
{
    // SelectNoFields acts on the page of the current tab, the ID3v1.1 page at start, so the
    // ID3v2.x page keeps its checks.
    w.Window().RunCommand(CommandId::SelectNoFields);
    EXPECT_FALSE(w.Window().V1Page().FieldCheck(EditorField::title)->isChecked());
    EXPECT_TRUE(w.Window().V2Page().FieldCheck(EditorField::title)->isChecked());
    w.Window().RunCommand(CommandId::InvertFieldSelection);
    EXPECT_TRUE(w.Window().V1Page().FieldCheck(EditorField::title)->isChecked());
    // On the lyrics tab the command reaches neither tag page, so the ID3v2.x check is still set
    // afterwards.
    w.Press(Qt::Key_3, Qt::ControlModifier);
    w.Window().RunCommand(CommandId::SelectNoFields);
    EXPECT_TRUE(w.Window().V2Page().FieldCheck(EditorField::title)->isChecked());
}

TEST_F(CommandsTest, EscapeStopsABatchBetweenTwoFiles)
{
    w.SelectRows(TagList::V1, {0, 1, 2});
    // The Escape press is only posted, so it is delivered from the event loop while the batch
    // runs, after the first file and before the second.
    QKeyEvent* escape = new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::postEvent(w.List(TagList::V1).View(), escape);
    w.Press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(w.Window().isVisible());
    EXPECT_EQ(w.Window().StatusLine().StatusText(),
              QStringLiteral("Status: Corrected Case of Tags stopped after 1 of 3 Files"));
    EXPECT_EQ(w.Cell(TagList::V1, 0, kTitle), QStringLiteral("One"));
    EXPECT_EQ(w.Cell(TagList::V1, 1, kTitle), QStringLiteral("two"));
    // The ready flag is free again.
    w.Press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(w.Cell(TagList::V1, 2, kTitle), QStringLiteral("Three"));
}

}  // namespace
