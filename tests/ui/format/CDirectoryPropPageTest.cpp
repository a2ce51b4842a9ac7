// The "Directory Format" page: shorthands with the current-folder marker,
// the token and base-folder buttons, and its stored list.

#include "FormatSheetSupport.h"

#include "format/COpenDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

using namespace formatsheet;

namespace {

// Opens the sheet with no name formats and two directory formats, then shows tab 1, the directory
// page.
class DirectoryPageTest : public FormatSheetTest {
protected:
    void SetUp() override
    {
        Open(Formats({}, {QStringLiteral("<Current Folder>/<Artist>/<Album>/"), QStringLiteral("<Artist>/")}));
        ShowPage(1);
    }
};

TEST_F(DirectoryPageTest, OpensOnTheSelectedEntry)
{
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
    EXPECT_EQ(Selected(DirPage()), 0);
    EXPECT_TRUE(DirPage()->WasShown());
}

// Only the shorthands this page knows are expanded. *2 and *6 are left as typed.
TEST_F(DirectoryPageTest, ShorthandsOfThePageExpandAndOthersStay)
{
    Retype(DirPage(), QStringLiteral("*0*1*2*3*4*5*6*7"));
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("<Ignore><Artist>*2<Album><Year><Comment>*6<Genre>"));
}

// *8 typed in the middle puts "<Current Folder>/" at the start. Typing *8 again leaves a single
// marker.
TEST_F(DirectoryPageTest, CurrentFolderShorthandMovesTheMarkerToTheStart)
{
    Retype(DirPage(), QStringLiteral("<Artist>/*8<Album>/"));
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
    Type(DirPage(), QStringLiteral("*8"));
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
}

// Each button inserts at the caret, which ends up after what was inserted. "Add Separator" inserts
// " - ". Focus returns to the edit box so typing can go on.
TEST_F(DirectoryPageTest, TokenButtonsAndSlashGoInAtTheCaret)
{
    Click(QStringLiteral("Empty"));
    for (const char* button : {"<Artist> = *1", "Add /", "<Year> = *4", "Add Separator", "<Album> = *3", "Add /",
                               "<Genre> = *7", "<Comment> = *5", "<Ignore> = *0"})
        Click(QLatin1String(button));
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("<Artist>/<Year> - <Album>/<Genre><Comment><Ignore>"));
    EXPECT_TRUE(HasFocus(DirPage()->edit()));
}

// chosenFolder is the answer the chooser gives, and chooserStarts records where each chooser
// opened. The chosen folder replaces the base in front of the tokens. "/other/" gives no doubled
// slash. The second chooser opens at the folder chosen before.
TEST_F(DirectoryPageTest, UseFolderPutsTheChosenFolderInPlaceOfTheBase)
{
    chosenFolder = QStringLiteral("/music/Songs");
    Click(QStringLiteral("Use Folder"));
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("/music/Songs/<Artist>/<Album>/"));
    EXPECT_EQ(chooserStarts, QStringList({"/start"}));

    chosenFolder = QStringLiteral("/other/");
    Click(QStringLiteral("Use Folder"));
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("/other/<Artist>/<Album>/"));
    EXPECT_EQ(chooserStarts, QStringList({"/start", "/music/Songs"}));

    // The current-folder button replaces a base folder with the marker again.
    Click(QStringLiteral("<Current Folder> = *8"));
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));

    // A cancelled chooser leaves the text as it was.
    chosenFolder.reset();  // cancelled
    Click(QStringLiteral("Use Folder"));
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
}

TEST_F(DirectoryPageTest, StoringParsesWithTheDirectoryParser)
{
    // '?' is not allowed in a folder name, so the store is refused with the message and the list
    // keeps its 2 entries.
    Retype(DirPage(), QStringLiteral("/music/So?ngs/<Artist>/"));
    Click(QStringLiteral("Store Format"));
    EXPECT_EQ(notifier.messages, QStringList({"a file or folder name can't contain any of the following \\:*?<>|\""}));
    EXPECT_EQ(Entries(DirPage()).size(), 2);

    // A valid text is stored on top with *4 expanded, and the page's Format is parsed from that
    // stored text.
    Retype(DirPage(), QStringLiteral("/music/<Artist>/Live/<Album> (*4)/"));
    Click(QStringLiteral("Store Format"));
    EXPECT_EQ(Entries(DirPage()).value(0), QStringLiteral("/music/<Artist>/Live/<Album> (<Year>)/"));
    EXPECT_EQ(DirPage()->Format(), DirFormat(QStringLiteral("/music/<Artist>/Live/<Album> (<Year>)/")));
}

TEST_F(DirectoryPageTest, EmptyDirectoryFormatIsValidAndStoredAsAnEmptyEntry)
{
    // An empty directory format is accepted without a message and stored as a third, empty entry
    // on top.
    Click(QStringLiteral("Empty"));
    Click(QStringLiteral("Store Format"));
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(Entries(DirPage()).value(0), QString());
    EXPECT_EQ(Entries(DirPage()).size(), 3);
}

TEST_F(DirectoryPageTest, DeletingEveryEntryEmptiesTheListAndTheEditBox)
{
    // Deleting entry 1 selects entry 0 above it. Deleting the last entry leaves an empty list, an
    // empty edit box and the format of an empty text.
    SelectEntry(DirPage(), 1);
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("<Artist>/"));
    Click(QStringLiteral("Delete Format"));
    EXPECT_EQ(DirPage()->EditText(), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
    EXPECT_EQ(Selected(DirPage()), 0);
    Click(QStringLiteral("Delete Format"));
    EXPECT_TRUE(Entries(DirPage()).isEmpty());
    EXPECT_EQ(DirPage()->EditText(), QString());
    EXPECT_EQ(DirPage()->Format(), DirFormat(QString()));
}

}  // namespace

namespace {

// "Use Folder" without a chooser of the test's own: the real folder chooser,
// its recurse box hidden, answered once it is up.
TEST(DirectoryPageChooser, UseFolderOpensTheFolderChooserAtTheStartFolder)
{
    QTemporaryDir dir;
    // Canonical, so the comparison with the chooser's folder is not thrown off by a temporary path
    // that goes through a symlink.
    const QString root = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Songs")));
    RecordingNotifier notifier;
    // The last argument is the folder the real chooser is expected to open in, as checked below.
    CFormatPropSheet sheet(Formats({}, {QStringLiteral("<Artist>/")}), {}, notifier, root);
    sheet.show();
    sheet.tabs()->setCurrentIndex(1);

    bool recurseShown = true;
    QString startedIn;
    // A zero-delay timer runs once the modal chooser's own event loop is up, because the click
    // below does not return until the chooser closes.
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<COpenDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        recurseShown = chooser->recurseBox()->isVisible();
        startedIn = chooser->FolderPath();
        // Chooses the Songs folder and accepts, so the page puts root/Songs in front of the
        // format.
        chooser->setDirectory(root + QStringLiteral("/Songs"));
        chooser->accept();
    });
    QTest::mouseClick(Find<QAbstractButton>(&sheet, QStringLiteral("Use Folder")), Qt::LeftButton);

    EXPECT_FALSE(recurseShown);
    EXPECT_EQ(startedIn, root);
    EXPECT_EQ(sheet.directoryPage()->EditText(), root + QStringLiteral("/Songs/<Artist>/"));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

}  // namespace
