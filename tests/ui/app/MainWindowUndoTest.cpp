// Edit > Undo in the window: Ctrl+Z takes back the newest command, files and
// cells alike, and a second Ctrl+Z takes back the undo.

#include "ui/WindowFixture.h"

#include "app/CUndoCommands.h"
#include "app/CUndoHistoryDlg.h"
#include "app/CommandTable.h"
#include "fixtures/FixtureFiles.h"
#include "pages/CID3V1Page.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using fixture::WindowFixture;

namespace {

constexpr int kArtist = 2;

// Two tagged files; a and b keep the paths AddTagged returns so the tests can compare the bytes on
// disk.
class UndoWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        a = w.AddTagged("a.mp3", "one");
        b = w.AddTagged("b.mp3", "two");
        w.Start();
        w.Refresh();
        ASSERT_EQ(w.RowCount(TagList::V1), 2);
    }

    // CommandAction can return null, so the tests assert on it before reading its text.
    QAction* UndoAction() const
    {
        return CommandAction(w.Window(), CommandId::Undo);
    }

    // Writes only the artist into both rows, so each call is one Write Tags command and one undo
    // step.
    void WriteArtist(const QString& artist)
    {
        w.SelectRows(TagList::V1, {0, 1});
        CTagPage& page = w.Window().V1Page();
        page.SetAllChecks(false);
        page.FieldCheck(EditorField::artist)->setChecked(true);
        qobject_cast<QLineEdit*>(page.FieldControl(EditorField::artist))->setText(artist);
        w.Click("Write Tags");
    }

    WindowFixture w;
    QString a, b;
};

// The undo label names the command and its file count; after the undo the label offers to undo the
// undo, because that undo is a step of its own.
TEST_F(UndoWindowTest, CtrlZAfterWriteTagsRestoresTheFilesAndTheCells)
{
    const QByteArray oldA = fixture::ReadFile(a);
    const QByteArray oldB = fixture::ReadFile(b);
    WriteArtist(QStringLiteral("Band"));
    ASSERT_EQ(w.Cell(TagList::V1, 0, kArtist), QStringLiteral("Band"));
    const QByteArray newA = fixture::ReadFile(a);
    ASSERT_NE(newA, oldA);
    ASSERT_NE(UndoAction(), nullptr);
    EXPECT_EQ(UndoAction()->text(), QStringLiteral("&Undo Mass Tagged (2 Files)\tCtrl+Z"));
    EXPECT_TRUE(UndoAction()->isEnabled());

    w.Press(Qt::Key_Z, Qt::ControlModifier);

    EXPECT_EQ(fixture::ReadFile(a), oldA);
    EXPECT_EQ(fixture::ReadFile(b), oldB);
    EXPECT_EQ(w.Cell(TagList::V1, 0, kArtist), QString());
    EXPECT_EQ(w.Cell(TagList::V1, 1, kArtist), QString());
    EXPECT_EQ(w.Cell(TagList::V1, 0, 22), QStringLiteral("OK"));
    EXPECT_EQ(w.Window().StatusLine().StatusText(), QStringLiteral("Status: Undo Mass Tagged 2 of 2 Files"));
    EXPECT_EQ(UndoAction()->text(), QStringLiteral("&Undo Undo Mass Tagged (2 Files)\tCtrl+Z"));

    // The undo is a step too: Ctrl+Z again writes the tags again.
    w.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fixture::ReadFile(a), newA);
    EXPECT_EQ(w.Cell(TagList::V1, 1, kArtist), QStringLiteral("Band"));
}

TEST_F(UndoWindowTest, WithoutKeepUndoInformationNothingIsRecorded)
{
    // Both the setting and the runner's undo hook are cleared, so Write Tags must leave the number
    // of stored steps unchanged.
    w.Window().MutableSettings().keepUndo = false;
    w.Window().Runner().undo = {};
    const int before = int(w.Window().Undo().Store().StepIds().size());
    WriteArtist(QStringLiteral("Band"));
    EXPECT_EQ(w.Window().Undo().Store().StepIds().size(), before);
}

// After writes First and Second and one Ctrl+Z, the newest step is the undo itself, then Second
// marked undone and disabled, then First, which is still in force.
TEST_F(UndoWindowTest, TheHistoryListsTheStepsNewestFirstAndOffersOnlyThoseInForce)
{
    WriteArtist(QStringLiteral("First"));
    WriteArtist(QStringLiteral("Second"));
    w.Press(Qt::Key_Z, Qt::ControlModifier);
    CUndoHistoryDlg dialog(w.Window().Undo().Store().Steps());
    QTreeWidget* list = dialog.StepList();
    ASSERT_GE(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Undo Mass Tagged"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("2"));
    EXPECT_EQ(list->topLevelItem(0)->text(3), w.Folder());
    EXPECT_FALSE(list->topLevelItem(0)->isDisabled());
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Mass Tagged (undone)"));
    EXPECT_TRUE(list->topLevelItem(1)->isDisabled());
    EXPECT_FALSE(list->topLevelItem(2)->isDisabled());
}

}  // namespace
