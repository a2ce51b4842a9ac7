// A collection kept in Artist/Album folders: the window says when subfolders
// were not scanned, View's "Include Subfolders" and the Directory chooser's
// "Recurse Subdirectories" turn scanning them on and off, and the setting
// keeps the choice.

#include "ui/AccessibleAction.h"
#include "ui/WindowFixture.h"

#include "app/CPellucorDlg.h"
#include "fixtures/QtPrinters.h"
#include "format/COpenDlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using fixture::WindowFixture;

namespace {

const QString kNotScanned = QStringLiteral("Status: 0 Files (subfolders not scanned)");

class SubfoldersTest : public ::testing::Test {
protected:
    SubfoldersTest()
    {
        w.AddTagged("Artist/Album/1.mp3", "one");
        w.AddTagged("Artist/Album/2.mp3", "two");
        w.AddTagged("Other/3.mp3", "three");
    }

    QString Status() { return w.Window().StatusLine().StatusText(); }
    bool SavedRecurse()
    {
        EXPECT_TRUE(w.CloseBox());
        return w.SettingsText().contains(QLatin1String("Recursesubdir=1"));
    }
    // View's "Include Subfolders", as the menu shows it.
    QAction* IncludeSubfolders() const
    {
        for (QAction* menu : w.Window().menuBar()->actions()) {
            if (menu->text() != QLatin1String("&View"))
                continue;
            for (QAction* item : menu->menu()->actions())
                if (item->text() == QLatin1String("Include &Subfolders"))
                    return item;
        }
        ADD_FAILURE() << "no View item Include Subfolders";
        return nullptr;
    }

    WindowFixture w;
};

TEST_F(SubfoldersTest, IncludeSubfoldersListsTheFolderAgainWithOrWithoutThem)
{
    w.Start();
    w.Refresh();
    EXPECT_EQ(w.RowCount(TagList::V1), 0);
    EXPECT_EQ(Status(), kNotScanned);
    QAction* item = IncludeSubfolders();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());

    item->trigger();  // what a click on the menu item does
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(w.RowCount(TagList::V1), 3);
    EXPECT_EQ(Status(), QStringLiteral("Status: 3 Files"));
    EXPECT_TRUE(w.Window().Settings().recurse);

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(w.RowCount(TagList::V1), 0);
    EXPECT_EQ(Status(), kNotScanned);

    item->trigger();
    EXPECT_TRUE(SavedRecurse());
}

TEST_F(SubfoldersTest, IncludeSubfoldersStartsFromTheSettingAndListsNothingBeforeAFolderIs)
{
    w.WriteSettings(QStringLiteral("[OpenDlg]\nInitialPath=%1\nRecursesubdir=1\n").arg(w.Folder()));  // no auto-load
    w.Start();
    QAction* item = IncludeSubfolders();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(w.RowCount(TagList::V1), 0);
    EXPECT_EQ(Status(), QStringLiteral("Status:"));
    EXPECT_FALSE(SavedRecurse());
}

TEST_F(SubfoldersTest, DirectoryOpensAtTheListedFolderAndItsRecurseChoiceIsKept)
{
    QTemporaryDir home;
    w.WriteSettings(QStringLiteral("[OpenDlg]\nInitialPath=%1\n").arg(home.path()));
    w.Start(w.Path("Artist"));
    EXPECT_EQ(Status(), kNotScanned);

    w.dialogs.folder = w.Path("Artist");
    w.dialogs.recurse = true;
    w.Click(QStringLiteral("Directory"));
    EXPECT_EQ(w.dialogs.folderStarts, QStringList{w.Path("Artist")});
    EXPECT_EQ(w.dialogs.recurseShown, QList<bool>{false});
    EXPECT_EQ(w.RowCount(TagList::V1), 2);
    QAction* item = IncludeSubfolders();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());

    // The next chooser opens where the last one chose, showing the choice.
    w.dialogs.folder.reset();
    w.Click(QStringLiteral("Directory"));
    EXPECT_EQ(w.dialogs.folderStarts.value(1), w.Path("Artist"));
    EXPECT_EQ(w.dialogs.recurseShown.value(1), true);
    EXPECT_TRUE(SavedRecurse());
}

// The window's own chooser: its "Recurse Subdirectories" box is shown, set
// from the setting, and what a screen reader ticks there is what is scanned.
TEST_F(SubfoldersTest, RealChooserShowsRecurseSubdirectoriesAndItsTickIsScanned)
{
    w.UseRealDialogs();
    w.Start();
    w.Refresh();
    bool shown = false;
    bool checked = true;
    QString startedIn;
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<COpenDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        startedIn = chooser->FolderPath();
        shown = chooser->recurseBox()->isVisible();
        checked = chooser->recurseBox()->isChecked();
        fixture::AccessibleAction(chooser->recurseBox());
        chooser->accept();
    });
    w.Click(QStringLiteral("Directory"));
    EXPECT_EQ(startedIn, w.Folder());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(checked);
    EXPECT_EQ(w.RowCount(TagList::V1), 3);
    QAction* item = IncludeSubfolders();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(SavedRecurse());
}

}  // namespace
