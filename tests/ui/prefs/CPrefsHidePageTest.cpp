// The two Show/Hide Columns pages.

#include "PrefsTestSupport.h"

#include "lists/CListDlg.h"
#include "prefs/CColumnListPair.h"
#include "prefs/CPrefsHidePage.h"
#include "prefs/ColumnLayout.h"

using namespace prefstest;

namespace {

// Handed to both pages through the context. The width a re-shown column receives is taken from
// this value.
constexpr int kListWidth = 800; // q = 200

// Column names of `list` at `columns`.
QStringList Names(TagList list, const QList<int>& columns)
{
    // Every index must be valid for the list's column names.
    QStringList names;
    for (int c : columns)
        names.append(ColumnNames(list)[c]);
    return names;
}

class HidePageTest : public PrefsTest {
protected:
    CPrefsHidePage* OpenPage(TagList list)
    {
        // Both widths are set, so the same 800 applies whichever page is opened.
        CPrefsContext context;
        context.v1ListWidth = kListWidth;
        context.v2ListWidth = kListWidth;
        Open(list == TagList::V1 ? kPrefsV1Columns : kPrefsV2Columns, context);
        return Current<CPrefsHidePage>();
    }
    QListWidget* Shown() { return Current<CPrefsHidePage>()->Columns()->ChosenBox(); }
    QListWidget* Hidden() { return Current<CPrefsHidePage>()->Columns()->OtherBox(); }
};

TEST_F(HidePageTest, ShowsTheDisplayOrderAndSortsTheHiddenColumns)
{
    // Column 22 is placed right after 0. A width of zero marks columns 5, 4, 13 and 1 as hidden.
    settings.v1.colOrder = {0, 22, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    settings.v1.colWidth = QList<int>(23, 50);
    for (int hidden : {5, 4, 13, 1})
        settings.v1.colWidth[hidden] = 0;
    OpenPage(TagList::V1);
    EXPECT_EQ(Entries(Shown()), Names(TagList::V1, {0, 22, 2, 3, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19,
                                                    20, 21}));
    // The hidden box is sorted by name, not by index or by the order the columns were listed in
    // the loop above.
    EXPECT_EQ(Entries(Hidden()), QStringList({"Comment", "MPEGVersion", "Title", "Year"}));
    // Each box opens with its first entry selected.
    EXPECT_EQ(SelectedEntries(Shown()), QStringList({"FileName"}));
    EXPECT_EQ(SelectedEntries(Hidden()), QStringList({"Comment"}));
}

TEST_F(HidePageTest, EachListShowsItsOwnColumns)
{
    for (TagList list : {TagList::V1, TagList::V2}) {
        OpenPage(list);
        EXPECT_EQ(Entries(Shown()), Names(list, CListDlg::DefaultColumnOrder(list)));
        EXPECT_TRUE(Entries(Hidden()).isEmpty());
        EXPECT_EQ(Entries(Shown()).size(), ColumnCount(list));
    }
    // The loop ends on ID3v2.x, so this checks that Picture belongs to that list's columns.
    EXPECT_TRUE(Entries(Shown()).contains("Picture"));
}

TEST_F(HidePageTest, HidingCommentMovesItBehindTheVisibleColumnsAndShowingItGivesItAQuarter)
{
    settings.v1.colWidth = QList<int>(23, 60);
    OpenPage(TagList::V1);
    ClickEntry(Shown(), "Comment");
    Click(&prefs->Dialog(), "Remove>>");
    EXPECT_EQ(Entries(Hidden()), QStringList({"Comment"}));
    const CPrefsResult hidden = Ok();
    EXPECT_TRUE(hidden.v1ColumnsChanged);
    EXPECT_FALSE(hidden.v2ColumnsChanged);
    // Column 5 is Comment. Hiding it stores width 0, and the order keeps all 23 entries with 5
    // moved to the end.
    EXPECT_EQ(settings.v1.colWidth[5], 0);
    EXPECT_EQ(settings.v1.colOrder.size(), 23);
    EXPECT_EQ(settings.v1.colOrder.last(), 5);
    EXPECT_EQ(settings.v1.colOrder.first(4), QList<int>({0, 22, 1, 2}));
    EXPECT_EQ(settings.v1.colWidth[4], 60); // visible columns keep their width

    OpenPage(TagList::V1);
    ClickEntry(Hidden(), "Comment");
    Click(&prefs->Dialog(), "<<Add");
    EXPECT_EQ(Entries(Shown()).first(), "Comment");
    Ok();
    // A re-shown Comment receives 800 / 4 = 200, not its old 60, and leads the stored order
    // because Add placed it at the top.
    EXPECT_EQ(settings.v1.colWidth[5], kListWidth / 4);
    EXPECT_EQ(settings.v1.colOrder.first(3), QList<int>({5, 0, 22}));
}

TEST_F(HidePageTest, TwoHiddenColumnsAddedArriveAtTheTopLowerFirst)
{
    settings.v2.colWidth = QList<int>(25, 40);
    settings.v2.colWidth[22] = 0; // Lyrics
    settings.v2.colWidth[23] = 0; // Picture
    OpenPage(TagList::V2);
    EXPECT_EQ(Entries(Hidden()), QStringList({"Lyrics", "Picture"}));
    ClickEntry(Hidden(), "Lyrics");
    ClickEntry(Hidden(), "Picture", Qt::ControlModifier);
    Click(&prefs->Dialog(), "<<Add");
    // Picture was the lower of the two in the hidden box, so it arrives above Lyrics.
    EXPECT_EQ(Entries(Shown()).first(3), QStringList({"Picture", "Lyrics", "FileName"}));
    Ok();
    // Both columns come back at 800 / 16 = 50, not at their previous 40.
    EXPECT_EQ(settings.v2.colWidth[22], kListWidth / 16);
    EXPECT_EQ(settings.v2.colWidth[23], kListWidth / 16);
    EXPECT_EQ(settings.v2.colOrder.first(3), QList<int>({23, 22, 0}));
}

TEST_F(HidePageTest, UpOnTheFirstColumnMovesItToTheBottom)
{
    OpenPage(TagList::V1);
    // The first shown column starts selected, so Up acts without a click in the box.
    EXPECT_EQ(SelectedEntries(Shown()), QStringList({"FileName"}));
    Click(&prefs->Dialog(), "Up");
    EXPECT_EQ(Entries(Shown()).last(), "FileName");
    Ok();
    // FileName, index 0, wraps from the top of the order to the end.
    EXPECT_EQ(settings.v1.colOrder.first(2), QList<int>({22, 1}));
    EXPECT_EQ(settings.v1.colOrder.last(), 0);
}

TEST_F(HidePageTest, CancelAfterMovingColumnsKeepsTheLayout)
{
    settings.v1.colOrder = CListDlg::DefaultColumnOrder(TagList::V1);
    settings.v1.colWidth = QList<int>(23, 70);
    const CAppSettings before = settings;
    OpenPage(TagList::V1);
    Click(&prefs->Dialog(), "Remove All>>");
    Click(&prefs->Dialog(), "<<Add");
    const CPrefsResult result = Cancel();
    // Remove All followed by Add changed the boxes, but Cancel reports no column change and stores
    // nothing.
    EXPECT_FALSE(result.v1ColumnsChanged);
    EXPECT_TRUE(settings == before);
}

TEST_F(HidePageTest, RemovingEveryColumnHidesThemAll)
{
    OpenPage(TagList::V1);
    Click(&prefs->Dialog(), "Remove All>>");
    Ok();
    // The stored order follows the hidden box, which Remove All fills in reverse. That is why the
    // expected order is the default order reversed.
    EXPECT_EQ(settings.v1.colWidth, QList<int>(23, 0));
    QList<int> reversed = CListDlg::DefaultColumnOrder(TagList::V1);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(settings.v1.colOrder, reversed);
}

TEST_F(HidePageTest, GarbageLayoutOpensWithTheDefaults)
{
    // Each case is either a bad display order or a bad width list. Either one makes the page open
    // with the default order and nothing hidden.
    const struct {
        const char* name;
        QList<int> order;
        QList<int> widths;
    } cases[] = {
        {"order with a column twice", {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
         {}},
        {"order too short", {3, 1}, {}},
        {"order out of range", {0, 99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
         {}},
        {"negative widths", {}, QList<int>(23, -7)},
        {"two widths", {}, {300, 20}},
    };
    // The fixture's settings are reused across cases, so every pass overwrites both lists before
    // opening.
    for (const auto& c : cases) {
        settings.v1.colOrder = c.order;
        settings.v1.colWidth = c.widths;
        OpenPage(TagList::V1);
        EXPECT_EQ(Entries(Shown()), Names(TagList::V1, CListDlg::DefaultColumnOrder(TagList::V1))) << c.name;
        EXPECT_TRUE(Entries(Hidden()).isEmpty()) << c.name;
        Ok();
        EXPECT_EQ(settings.v1.colOrder, CListDlg::DefaultColumnOrder(TagList::V1)) << c.name;
        ASSERT_EQ(settings.v1.colWidth.size(), 23) << c.name;
        for (int col = 0; col < 23; ++col) {
            // -1 stands for a column with no stored width, because the list is shorter than 23.
            const int stored = col < c.widths.size() ? c.widths[col] : -1;
            // A stored width of zero or more is kept. In the two-widths case, columns 0 and 1 keep
            // 300 and 20. A negative or absent width becomes ShownAgainWidth.
            EXPECT_EQ(settings.v1.colWidth[col],
                      stored >= 0 ? stored : ShownAgainWidth(TagList::V1, col, kListWidth))
                << c.name << " column " << col;
        }
    }
}

TEST(ShownAgainWidthTest, FollowsTheWidthTable)
{
    // Each expected width is a fraction of w, truncated. For example 500 = w/2, 250 = w/4, 166 =
    // w/6, 125 = w/8, 83 = w/12 and 62 = w/16.
    const int w = 1000; // q = 250
    const struct {
        int column;
        int v1;
        int v2;
    } cases[] = {
        {0, 500, 500}, {1, 250, 250}, {2, 250, 250}, {3, 250, 250}, {4, 62, 62},   {5, 250, 250},
        {6, 62, 62},   {7, 125, 125}, {8, 125, 125}, {9, 125, 125}, {10, 125, 125}, {11, 83, 83},
        {12, 83, 83},  {13, 166, 166}, {14, 125, 125}, {15, 83, 83}, {16, 125, 125}, {17, 83, 83},
        {18, 62, 62},  {19, 62, 62},  {20, 62, 62},  {21, 62, 62},  {22, 250, 62},  {23, -1, 62},
        {24, -1, 250},
    };
    for (const auto& c : cases) {
        // -1 marks an index that has no ID3v1.1 column, since that list ends at 22. Column 22 gets
        // w/4 for ID3v1.1 but w/16 for ID3v2.x.
        if (c.v1 >= 0) {
            EXPECT_EQ(ShownAgainWidth(TagList::V1, c.column, w), c.v1) << c.column;
        }
        EXPECT_EQ(ShownAgainWidth(TagList::V2, c.column, w), c.v2) << c.column;
    }
}

} // namespace
