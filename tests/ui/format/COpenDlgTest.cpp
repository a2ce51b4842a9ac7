// The folder chooser: whatever the name box holds, Open gives the folder,
// as long as that folder exists; the recurse box shows, hides and reports.

#include "fixtures/FixtureFiles.h"
#include "fixtures/QtPrinters.h"
#include "fixtures/RecordingNotifier.h"
#include "format/COpenDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OpenDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The canonical path resolves links in the temporary path so it compares equal to the
        // paths the dialog reports.
        root = QDir(dir.path()).canonicalPath();
        // Sub holds a file and the folder Deeper, giving a real file and a nested folder for the
        // name cases.
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Sub/Deeper")));
        fixture::WriteFile(root + QStringLiteral("/Sub/song.mp3"), "audio");
        dialog.setDirectory(root);
        dialog.show();
        // The dialog must be on screen before the tests click in it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Types `name` into the name box in place of what it holds and presses Open.
    void Open(const QString& name)
    {
        QLineEdit* box = dialog.nameBox();
        box->clear();
        QTest::keyClicks(box, name);
        PressOpen();
    }
    void PressOpen()
    {
        QPushButton* open = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        // Open must be enabled before the click, since a click on a disabled button does nothing
        // and the test would go on from the wrong state.
        ASSERT_TRUE(open->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
    }
    // Accepted needs both the Accepted result and the dialog closed.
    bool Accepted() const { return dialog.result() == QDialog::Accepted && !dialog.isVisible(); }

    QTemporaryDir dir;
    QString root;
    RecordingNotifier notifier;
    COpenDlg dialog{notifier};
};

TEST_F(OpenDlgTest, OpensWithTheDummyNameAndShowsItsFolder)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Working Directory"));
    // A fresh dialog shows the placeholder name in the name box, and both the folder box and
    // FolderPath show the folder set in SetUp.
    EXPECT_EQ(dialog.nameBox()->text(), QStringLiteral("Open This Folder"));
    EXPECT_EQ(dialog.folderBox()->text(), root);
    EXPECT_EQ(dialog.FolderPath(), root);
}

TEST_F(OpenDlgTest, DummyNameGivesTheFolderGoneInto)
{
    dialog.setDirectory(root + QStringLiteral("/Sub"));
    EXPECT_EQ(dialog.nameBox()->text(), QStringLiteral("Open This Folder"));
    PressOpen();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog.FolderPath(), root + QStringLiteral("/Sub"));
}

TEST_F(OpenDlgTest, FolderNameTypedGoesIntoItThenOpenGivesIt)
{
    // Typing a folder's name and pressing Open goes into that folder instead of accepting, and the
    // name box returns to the placeholder.
    Open(QStringLiteral("Sub"));
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(dialog.folderBox()->text(), root + QStringLiteral("/Sub"));
    EXPECT_EQ(dialog.nameBox()->text(), QStringLiteral("Open This Folder"));
    PressOpen();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog.FolderPath(), root + QStringLiteral("/Sub"));
}

struct NameCase {
    const char* what;
    QString typed;
    QString folder;  // below the test folder
};

class OpenDlgNames : public OpenDlgTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(OpenDlgNames, OpenGivesTheFolderTheNameLiesIn)
{
    Open(GetParam().typed);
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog.FolderPath(), root + GetParam().folder);
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// A name that does not exist still opens: "New Folder" gives the test folder itself and
// "Sub/Deeper/none" gives Sub/Deeper, while a real file gives the folder holding it.
INSTANTIATE_TEST_SUITE_P(
    Names, OpenDlgNames,
    ::testing::Values(NameCase{"RealFileInAFolder", QStringLiteral("Sub/song.mp3"), QStringLiteral("/Sub")},
                      NameCase{"NameThatDoesNotExist", QStringLiteral("New Folder"), QString()},
                      NameCase{"NameThatDoesNotExistInASubfolder", QStringLiteral("Sub/Deeper/none"),
                               QStringLiteral("/Sub/Deeper")}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(OpenDlgTest, NameInAFolderThatDoesNotExistIsRefused)
{
    // Missing does not exist, so Open is refused with one message naming its full path and the
    // folder stays at the root.
    Open(QStringLiteral("Missing/name"));
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(notifier.messages,
              QStringList({QStringLiteral("The folder \"%1/Missing\" does not exist.").arg(root)}));
    EXPECT_EQ(dialog.FolderPath(), root);
}

TEST_F(OpenDlgTest, RecurseBoxReportsItsState)
{
    // By default the recurse box is visible and unchecked.
    EXPECT_TRUE(dialog.recurseBox()->isVisible());
    EXPECT_FALSE(dialog.RecurseChecked());
    QCheckBox* box = dialog.recurseBox();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));  // on its indicator
    EXPECT_TRUE(dialog.RecurseChecked());
}

TEST_F(OpenDlgTest, HiddenRecurseBoxStaysUnchecked)
{
    // The box is checked before it is hidden; once hidden it reports unchecked, and accepting does
    // not change that.
    dialog.SetRecurseChecked(true);
    dialog.SetHideRecurse(true);
    EXPECT_FALSE(dialog.recurseBox()->isVisible());
    EXPECT_FALSE(dialog.RecurseChecked());
    PressOpen();
    EXPECT_TRUE(Accepted());
    EXPECT_FALSE(dialog.RecurseChecked());
}

}  // namespace
