// The two Export Tags pages.

#include "PrefsTestSupport.h"

#include "prefs/CColumnListPair.h"
#include "prefs/CPrefsExportPage.h"

#include <QCheckBox>

using namespace prefstest;

namespace {

// The Export Tags pages of both lists use this same caption for their prompt checkbox.
const QString kPrompt = QStringLiteral("Prompt me for Preferences every time Export Tags is used");

class ExportPageTest : public PrefsTest {
protected:
    void OpenPage(TagList list) { Open(list == TagList::V1 ? kPrefsV1Export : kPrefsV2Export); }
    // Selected is the chosen box of the page's column pair, and Available is the other box.
    QListWidget* Selected() { return Current<CPrefsExportPage>()->Columns()->ChosenBox(); }
    QListWidget* Available() { return Current<CPrefsExportPage>()->Columns()->OtherBox(); }
};

TEST_F(ExportPageTest, DefaultColumnsAreSelectedAndStatusIsAvailable)
{
    OpenPage(TagList::V1);
    QStringList all = ColumnNames(TagList::V1);
    EXPECT_EQ(Entries(Available()), QStringList({"Status"}));
    // After dropping the last name, the rest of ColumnNames(V1) must equal the selected box. The
    // expectation above shows that the one name left out is Status.
    all.removeLast();
    EXPECT_EQ(Entries(Selected()), all);
    EXPECT_TRUE(Find<QCheckBox>(&prefs->Dialog(), kPrompt)->isChecked());

    OpenPage(TagList::V2);
    EXPECT_EQ(Entries(Available()), QStringList({"Status"}));
    // The ID3v2.x page defaults to 24 selected columns, with Picture last and Status left
    // available.
    EXPECT_EQ(Entries(Selected()).size(), 24);
    EXPECT_EQ(Entries(Selected()).last(), "Picture");
}

TEST_F(ExportPageTest, StoredColumnsInTheirOrderSkippingUnknownOnes)
{
    // 99 and -1 are not column indices and are skipped. 6, 1 and 24 are shown in that stored order
    // as Track, Title, Status.
    settings.v2.exportColumns = {6, 1, 99, -1, 24};
    settings.v2.promptExport = false;
    OpenPage(TagList::V2);
    EXPECT_EQ(Entries(Selected()), QStringList({"Track", "Title", "Status"}));
    // 25 ID3v2.x columns minus the 3 selected leaves 22 available. They open with FileName and
    // Artist.
    EXPECT_EQ(Entries(Available()).size(), 22);
    EXPECT_EQ(Entries(Available()).first(2), QStringList({"FileName", "Artist"}));
    EXPECT_FALSE(Find<QCheckBox>(&prefs->Dialog(), kPrompt)->isChecked());
    Ok();
    // The skipped indices are gone from the stored list, not carried over.
    EXPECT_EQ(settings.v2.exportColumns, QList<int>({6, 1, 24}));
}

TEST_F(ExportPageTest, AddYearThenGenrePutsGenreFirst)
{
    settings.v1.exportColumns = {1};
    OpenPage(TagList::V1);
    ClickEntry(Available(), "Year");
    Click(&prefs->Dialog(), "<<Add");
    ClickEntry(Available(), "Genre");
    Click(&prefs->Dialog(), "<<Add");
    // Every Add puts its name at the top, so Genre, added second, ends up above Year. The stored
    // list 7, 4, 1 follows that box order.
    EXPECT_EQ(Entries(Selected()), QStringList({"Genre", "Year", "Title"}));
    Ok();
    EXPECT_EQ(settings.v1.exportColumns, QList<int>({7, 4, 1}));
}

TEST_F(ExportPageTest, UpOnTheFirstEntryMovesItToTheEnd)
{
    settings.v1.exportColumns = {1, 2, 3};
    OpenPage(TagList::V1);
    ClickEntry(Selected(), "Title");
    Click(&prefs->Dialog(), "Up");
    // Up on the first entry wraps it to the bottom instead of doing nothing.
    EXPECT_EQ(Entries(Selected()), QStringList({"Artist", "Album", "Title"}));
    Ok();
    EXPECT_EQ(settings.v1.exportColumns, QList<int>({2, 3, 1}));
}

TEST_F(ExportPageTest, EmptiedListAndPromptOffAreStored)
{
    OpenPage(TagList::V1);
    Click(&prefs->Dialog(), "Remove All>>");
    Click(&prefs->Dialog(), kPrompt);
    // All 23 ID3v1.1 columns are now in the available box.
    EXPECT_EQ(Entries(Available()).size(), 23);
    Ok();
    EXPECT_TRUE(settings.v1.exportColumns.isEmpty());
    EXPECT_FALSE(settings.v1.promptExport);
    // The ID3v2.x page was never opened, so its list remains the default.
    EXPECT_EQ(settings.v2.exportColumns, DefaultExportColumns(TagList::V2));
}

TEST_F(ExportPageTest, CancelKeepsColumnsAndPrompt)
{
    const CAppSettings before = settings;
    OpenPage(TagList::V2);
    Click(&prefs->Dialog(), "Remove All>>");
    Click(&prefs->Dialog(), kPrompt);
    Cancel();
    // The whole settings object is compared, which covers both the columns and the prompt flag.
    EXPECT_TRUE(settings == before);
}

} // namespace
