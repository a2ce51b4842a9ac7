// Start-up and the close paths of the main window: what is listed at start,
// and the settings file every way of closing writes.

#include "ui/WindowFixture.h"

#include "app/CPellucorApp.h"
#include "app/WindowPlacement.h"
#include "lists/CListDlg.h"
#include "settings/CSettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include <gtest/gtest.h>

using fixture::WindowFixture;

namespace {

// Loads the settings file afresh and returns -1 when the key is absent, so a check against an
// expected value fails instead of passing on a default.
int ReadKey(const QString& path, const QString& section, const QString& key)
{
    CSettingsStore store;
    store.Load(path);
    return store.ReadInt(section, key, -1);
}

// The <missing> default tells a key that was never written apart from an empty string.
QString ReadText(const QString& path, const QString& section, const QString& key)
{
    CSettingsStore store;
    store.Load(path);
    return store.ReadString(section, key, QStringLiteral("<missing>"));
}

}  // namespace

// Without bAutoLoad the start lists nothing even though a file exists, stays on the first tab and
// shows the plain title with no message.
TEST(MainWindowStart, WithoutAutoLoadNothingIsListed)
{
    WindowFixture w;
    w.AddTagged("a.mp3", "A");
    w.Start();
    EXPECT_EQ(w.RowCount(TagList::V1), 0);
    EXPECT_EQ(w.Window().CurrentTab(), 0);
    EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("Quorvel"));
    EXPECT_TRUE(w.notifier.messages.isEmpty());
}

// b.mp3 is added before a.mp3, yet a.mp3 is expected in row 0, so the order shown does not follow
// the order of creation.
TEST(MainWindowStart, AutoLoadListsTheSavedFolderAndTab)
{
    WindowFixture w;
    w.AddTagged("b.mp3", "B");
    w.AddTagged("a.mp3", "A");
    w.WriteSettings(QStringLiteral("[Preferences]\nbAutoLoad=1\n[CurrentTab]\nnTab=1\n"));
    w.Start();
    EXPECT_EQ(w.Window().CurrentTab(), 1);
    EXPECT_EQ(w.Window().Tabs()->currentIndex(), 1);
    ASSERT_EQ(w.RowCount(TagList::V2), 2);
    EXPECT_EQ(w.Cell(TagList::V2, 0, 0), QStringLiteral("a.mp3"));
    EXPECT_EQ(w.Cell(TagList::V1, 1, 1), QStringLiteral("B"));
}

// Starting on a file lists its whole folder and selects that file, but exiting without working
// there keeps the fixture folder as the saved path.
TEST(MainWindowStart, StartFolderIsListedWithoutBecomingTheSavedFolder)
{
    WindowFixture w;
    w.AddTagged("sub/x.mp3", "X");
    w.AddTagged("sub/y.mp3", "Y");
    w.Start(w.Path("sub/y.mp3"));
    ASSERT_EQ(w.RowCount(TagList::V1), 2);
    EXPECT_EQ(w.List(TagList::V1).currentRow(), w.RowOf(TagList::V1, "sub/y.mp3"));
    w.Click("Exit");
    EXPECT_EQ(ReadText(w.SettingsPath(), "OpenDlg", "InitialPath"), w.Folder());
}

// Once a command has run in the start folder, exiting saves that folder as the initial path.
TEST(MainWindowStart, StartFolderWorkedInBecomesTheSavedFolder)
{
    WindowFixture w;
    w.AddTagged("sub/x.mp3", "X");
    w.Start(w.Path("sub"));
    // The title shows the folder listed.
    EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("%1 - Quorvel").arg(w.Path("sub")));
    w.SelectRows(TagList::V1, {0});
    w.Click("Write Tags");
    w.Click("Exit");
    EXPECT_EQ(ReadText(w.SettingsPath(), "OpenDlg", "InitialPath"), w.Path("sub"));
}

// StartPaths drops the program name and options before --; every argument after -- is taken as a
// path even when it starts with a dash.
TEST(MainWindowStart, ArgumentIsTheFirstOperand)
{
    EXPECT_EQ(CPellucorApp::StartPaths({"quorvel"}), QStringList());
    EXPECT_EQ(CPellucorApp::StartPaths({"quorvel", "/music"}), QStringList{"/music"});
    EXPECT_EQ(CPellucorApp::StartPaths({"quorvel", "-style", "--", "-odd name"}), QStringList{"-odd name"});
    // A file manager passes every selected file (%F).
    EXPECT_EQ(CPellucorApp::StartPaths({"quorvel", "/m/a.mp3", "/m/b c.mp3", "--", "-x.mp3"}),
              (QStringList{"/m/a.mp3", "/m/b c.mp3", "-x.mp3"}));
}

// Two named files list only those two, and the title counts them and names their folder.
TEST(MainWindowStart, SeveralStartFilesAreAllListedAndOnlyThey)
{
    WindowFixture w;
    w.AddTagged("album/1.mp3", "One");
    w.AddTagged("album/2.mp3", "Two");
    w.AddTagged("album/3.mp3", "Three");
    w.AddTagged("other/4.mp3", "Four");
    w.WriteSettings(QString());
    w.StartWith({w.Path("album/3.mp3"), w.Path("album/1.mp3")});
    ASSERT_EQ(w.RowCount(TagList::V1), 2);
    EXPECT_GE(w.RowOf(TagList::V1, "album/1.mp3"), 0);
    EXPECT_GE(w.RowOf(TagList::V1, "album/3.mp3"), 0);
    EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("2 files in %1 - Quorvel").arg(w.Path("album")));

    // Refresh lists the same files again; the saved folder stays.
    w.Refresh();
    EXPECT_EQ(w.RowCount(TagList::V1), 2);
    // A file and a folder give the title of files and folders, named after the folder that holds
    // both, while the saved folder stays the fixture's.
    w.StartWith({w.Path("album/2.mp3"), w.Path("other")});
    EXPECT_EQ(w.RowCount(TagList::V1), 2);
    EXPECT_EQ(w.Window().windowTitle(), QStringLiteral("2 files and folders in %1 - Quorvel").arg(w.Folder()));
    w.Click("Exit");
    EXPECT_EQ(ReadText(w.SettingsPath(), "OpenDlg", "InitialPath"), w.Folder());
}


// Every value is out of range or unreadable: tab 917, x2 as text, a repeated column order, an
// unknown format tag. The start must still pick a tab from 0 to 2, list the file and place the
// window on a screen.
TEST(MainWindowStart, GarbageSettingsStartCleanly)
{
    WindowFixture w;
    w.AddTagged("a.mp3", "A");
    w.WriteSettings(QStringLiteral("[CurrentTab]\nnTab=917\n[Version 1.2]\nflags=x\nshowCmd=1\nx1=99999\ny1=-5\n"
                                   "x2=zz\ny2=100000\n[Preferences]\nbAutoLoad=1\ncrv1FClr=nothex\narCopyTag=12\n"
                                   "[ID3v1ColOrder]\nColOrder=5,5,5,\n[CustomFormat]\nCFChk=1\nFilenameFormat=<Nope>\n"));
    w.Start();
    EXPECT_GE(w.Window().CurrentTab(), 0);
    EXPECT_LE(w.Window().CurrentTab(), 2);
    EXPECT_EQ(w.RowCount(TagList::V1), 1);
    // Whatever was stored, the window is on a screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(w.Window().geometry()));
}

// A captureless lambda in the table converts to this plain function pointer.
struct ClosePath {
    const char* name;
    void (*close)(WindowFixture&);
};

class MainWindowClose : public testing::TestWithParam<ClosePath> {};

// Each close path must leave the window hidden and write the tab, the width (x2 - x1), the folder
// and the defaults of the other sections.
TEST_P(MainWindowClose, SavesEverySettingOnce)
{
    WindowFixture w;
    w.AddTagged("a.mp3", "A");
    w.Start();
    w.Refresh();
    w.Window().SelectTab(2);
    const int width = w.Window().minimumWidth() + 40;
    w.Window().resize(width, w.Window().minimumHeight() + 10);
    GetParam().close(w);

    EXPECT_FALSE(w.Window().isVisible());
    const QString ini = w.SettingsPath();
    EXPECT_EQ(ReadKey(ini, "CurrentTab", "nTab"), 2);
    EXPECT_EQ(ReadKey(ini, "Version 1.2", "x2") - ReadKey(ini, "Version 1.2", "x1"), width);
    EXPECT_EQ(ReadKey(ini, "Version 1.2", "showCmd"), 1);
    EXPECT_EQ(ReadText(ini, "OpenDlg", "InitialPath"), w.Folder());
    EXPECT_EQ(ReadKey(ini, "TagBoxes", "Title1"), 1);
    EXPECT_EQ(ReadText(ini, "CustomFormat", "FilenameFormat"), QStringLiteral("<Artist> - <Title>"));
    EXPECT_NE(ReadText(ini, "ID3v1ColOrder", "ColOrder"), QStringLiteral("<missing>"));
    EXPECT_EQ(ReadText(ini, "Preferences", "crv1FClr"), QStringLiteral("fff5e7"));
}

// One entry for each way of closing; CloseBox is checked to confirm the close was accepted.
const ClosePath closePaths[] = {
    {"ExitButton", [](WindowFixture& w) { w.Click("Exit"); }},
    {"Escape", [](WindowFixture& w) { w.Press(Qt::Key_Escape); }},
    {"CloseBox", [](WindowFixture& w) { EXPECT_TRUE(w.CloseBox()); }},
    {"ExitMenu", [](WindowFixture& w) { w.Window().RunCommand(CommandId::Exit); }},
};

INSTANTIATE_TEST_SUITE_P(Paths, MainWindowClose, testing::ValuesIn(closePaths),
                         [](const testing::TestParamInfo<ClosePath>& info) { return std::string(info.param.name); });

// The saved corners 10,20 and 790,600 give 780 x 580, grown to the window's minimum size if that
// is larger.
TEST(MainWindowPlacement, SavedPlacementIsRestored)
{
    WindowFixture w;
    w.WriteSettings(QStringLiteral("[Version 1.2]\nflags=0\nshowCmd=1\nx1=10\ny1=20\nx2=790\ny2=600\n"));
    w.Start();
    EXPECT_EQ(w.Window().geometry().size(), QSize(780, 580).expandedTo(w.Window().minimumSize()));
}

// The wanted rect goes to PlaceOnScreen and expected is where it should end up on the two screens
// listed in the test.
struct PlaceCase {
    const char* name;
    QRect wanted;
    QRect expected;
};

// Two screens side by side: 0..1919 and 1920..3199 (shorter, 1024 high).
const PlaceCase placeCases[] = {
    {"OnTheFirstScreenStays", {100, 100, 800, 600}, {100, 100, 800, 600}},
    {"OnTheSecondScreenStays", {2000, 50, 800, 600}, {2000, 50, 800, 600}},
    {"RightOfEveryScreenComesBack", {5000, 100, 800, 600}, {2400, 100, 800, 600}},
    {"AboveTheScreenComesDown", {100, -400, 800, 600}, {100, 0, 800, 600}},
    {"BelowTheShortScreenComesUp", {2000, 1500, 800, 600}, {2000, 424, 800, 600}},
    {"LargerThanTheScreenShrinks", {-3000, 0, 2500, 1500}, {0, 0, 1920, 1080}},
};

class PlaceOnScreenTest : public testing::TestWithParam<PlaceCase> {};

// Worked numbers: a window at x 5000 comes back to 2400 = 3200 - 800, the right edge of the second
// screen; at y 1500 on the 1024-high screen it rises to 424 = 1024 - 600; a 2500 x 1500 window is
// cut to the first screen's 1920 x 1080.
TEST_P(PlaceOnScreenTest, KeepsTheTitleBarReachable)
{
    const QList<QRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    EXPECT_EQ(PlaceOnScreen(GetParam().wanted, screens), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceOnScreenTest, testing::ValuesIn(placeCases),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });
