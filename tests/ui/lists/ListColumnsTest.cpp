/*
 * Checks the columns and cells of the two tag lists built by ListFixture. It covers header names,
 * the default display order and default widths, and how ApplyColumnLayout takes or ignores a saved
 * order and widths, both at creation from the host settings and later. It then reads cells through
 * the view's model for text, list colours and tooltips. The ID3v1.1 list has 23 columns (0 to 22)
 * and the ID3v2.x list has 25 (0 to 24). The fixture's three files a, b and c are found by name
 * rather than by row, because sorting moves them.
 */
#include "ui/lists/ListTestSupport.h"

#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace listtest;

namespace {

// Both ends are inclusive: Range(1, 3) is {1, 2, 3}. When from is greater than to, the list is
// empty.
QList<int> Range(int from, int to)
{
    QList<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

// Headers are read in the model's column order, so moving sections in the header does not change
// this list.
QStringList Headers(CListDlg& list)
{
    QStringList names;
    for (int c = 0; c < list.View()->model()->columnCount(); ++c)
        names << list.View()->model()->headerData(c, Qt::Horizontal).toString();
    return names;
}

}  // namespace

TEST(ListColumns, BothListsHaveTheirColumnsInTheDefaultDisplayOrder)
{
    ListFixture f;
    EXPECT_EQ(Headers(*f.v1), ColumnNames(TagList::V1));
    EXPECT_EQ(Headers(*f.v2), ColumnNames(TagList::V2));
    // Each order lists the logical column shown at each position. The last column (22 for ID3v1.1,
    // 24 for ID3v2.x) comes second by default, and the rest keep their numbering.
    EXPECT_EQ(f.v1->ColumnOrder(), (QList<int>{0, 22} + Range(1, 21)));
    EXPECT_EQ(f.v2->ColumnOrder(), (QList<int>{0, 24} + Range(1, 23)));
}

TEST(ListColumns, DefaultWidthsComeFromAQuarterOfTheClientWidth)
{
    // W = 803: q = 200.
    EXPECT_EQ(CListDlg::DefaultColumnWidths(TagList::V1, 803),
              (QList<int>{400, 200, 200, 200, 50, 200, 50, 100, 100, 100, 100, 66, 66, 133, 100, 66, 100, 66, 50, 50,
                          50, 50, 66}));
    // The ID3v2.x list gets 25 widths, and its last three match the last three of ID3v1.1.
    const QList<int> v2 = CListDlg::DefaultColumnWidths(TagList::V2, 803);
    ASSERT_EQ(v2.size(), 25);
    EXPECT_EQ(v2.mid(22), (QList<int>{50, 50, 66}));
}

TEST(ListColumns, SavedLayoutAppliesWhenCompleteAndWidthsAsFarAsGiven)
{
    ListFixture f;
    // The order 22, 21, …, 0 uses every column once, so it is a complete layout.
    const QList<int> reversed = [] {
        QList<int> r;
        for (int c = 22; c >= 0; --c)
            r << c;
        return r;
    }();
    // These are the widths before any layout; width entries that are not given must keep these
    // values.
    const QList<int> before = f.v1->ColumnWidths();

    f.v1->ApplyColumnLayout({3, 2, 1}, {});  // fewer numbers than columns: ignored
    EXPECT_EQ(f.v1->ColumnOrder(), (QList<int>{0, 22} + Range(1, 21)));
    f.v1->ApplyColumnLayout(QList<int>(23, 4), {});  // not every column: ignored
    EXPECT_EQ(f.v1->ColumnOrder(), (QList<int>{0, 22} + Range(1, 21)));

    // A full order followed by two extra numbers is still taken. Only the first three widths are
    // given; the zero for column 1 hides that column instead of sizing it to nothing.
    f.v1->ApplyColumnLayout(reversed + QList<int>{7, 7}, {120, 0, 80});
    EXPECT_EQ(f.v1->ColumnOrder(), reversed);
    const QList<int> widths = f.v1->ColumnWidths();
    EXPECT_EQ(widths.mid(0, 3), (QList<int>{120, 0, 80}));
    EXPECT_EQ(widths.mid(3), before.mid(3));
    EXPECT_TRUE(f.v1->View()->horizontalHeader()->isSectionHidden(1));

    // A later layout shows the hidden column again.
    f.v1->ApplyColumnLayout({}, {120, 90});
    // An empty order leaves the display order alone, while the width 90 both sizes column 1 and
    // shows it again.
    EXPECT_FALSE(f.v1->View()->horizontalHeader()->isSectionHidden(1));
    EXPECT_EQ(f.v1->ColumnWidths()[1], 90);
}

TEST(ListColumns, ListsReadTheirSavedLayoutFromTheSettingsAtCreation)
{
    ListFixture f;
    // The settings are changed before a new list is built, because a list reads its layout only
    // when it is created; f.v2, built earlier, is not affected.
    f.host.settings.v2.colOrder = Range(0, 24);
    f.host.settings.v2.colWidth = {300, 0};
    CID3v2ListDlg list(f.host, *f.v2Page, *f.lyrics);
    EXPECT_EQ(list.ColumnOrder(), Range(0, 24));
    // The saved zero comes back as a width of zero for column 1.
    EXPECT_EQ(list.ColumnWidths().mid(0, 2), (QList<int>{300, 0}));
}

// Row numbers come from f.Row by file name. Past the last column the model answers an empty
// string, but past the three rows it answers an invalid QVariant.
TEST(ListCells, CellsShowTheRecordsThroughTheColumnTable)
{
    ListFixture f;
    QAbstractItemModel* m = f.v1->View()->model();
    const int a = f.Row(*f.v1, QStringLiteral("a.mp3"));
    const int b = f.Row(*f.v1, QStringLiteral("b.mp3"));
    EXPECT_EQ(m->index(a, 1).data().toString(), QStringLiteral("Zebra"));
    EXPECT_EQ(m->index(a, 8).data().toString(), f.Path(QStringLiteral("a.mp3")));
    EXPECT_EQ(m->index(a, 9).data().toString(), QStringLiteral("ID3v1.1 Tag"));
    EXPECT_EQ(m->index(b, 9).data().toString(), QStringLiteral("No ID3v1.1 Tag"));
    EXPECT_EQ(m->index(b, 6).data().toString(), QStringLiteral("0"));
    EXPECT_EQ(m->index(b, 7).data().toString(), QStringLiteral("Other"));
    EXPECT_EQ(m->index(a, 22).data().toString(), QStringLiteral("OK"));
    EXPECT_EQ(m->index(a, 23).data().toString(), QString());  // outside the columns
    EXPECT_EQ(m->index(3, 1).data(), QVariant());             // outside the rows

    QAbstractItemModel* m2 = f.v2->View()->model();
    const int a2 = f.Row(*f.v2, QStringLiteral("a.mp3"));
    EXPECT_EQ(m2->index(a2, 1).data().toString(), QStringLiteral("Zebra 2"));
    EXPECT_EQ(m2->index(a2, 22).data().toString(), QStringLiteral("No"));
    EXPECT_EQ(m2->index(a2, 23).data().toString(), QStringLiteral("No"));
    EXPECT_EQ(m2->index(a2, 24).data().toString(), QStringLiteral("OK"));
}

TEST(ListCells, RowsTakeTheListColoursAndUntaggedRowsTheirOwnOnAnyRow)
{
    ListFixture f;
    // The entries are 0xBBGGRR: 0x123456 reads as red 0x56, green 0x34, blue 0x12. Index 0 is the
    // even-row background and index 1 its text; index 2 is the untagged background and index 3 its
    // text.
    f.host.settings.v1.colours = {0x0000ff, 0x00ff00, 0xff0000, 0x123456};
    QAbstractItemModel* m = f.v1->View()->model();
    const auto colour = [&](int row, int role) { return m->index(row, 3).data(role).value<QColor>(); };
    // Rows in name order: a (tagged, even), b (untagged, odd), c (tagged, even).
    EXPECT_EQ(colour(0, Qt::BackgroundRole), QColor(0xff, 0, 0));
    EXPECT_EQ(colour(0, Qt::ForegroundRole), QColor(0, 0xff, 0));
    EXPECT_EQ(colour(1, Qt::BackgroundRole), QColor(0, 0, 0xff));
    EXPECT_EQ(colour(1, Qt::ForegroundRole), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(colour(2, Qt::BackgroundRole), QColor(0xff, 0, 0));

    // b sorted to the top (even) keeps the untagged colours.
    f.ClickHeader(*f.v1, 9);
    EXPECT_EQ(f.Name(*f.v1, 2), QStringLiteral("b.mp3"));
    f.ClickHeader(*f.v1, 9);
    EXPECT_EQ(f.Name(*f.v1, 0), QStringLiteral("b.mp3"));
    EXPECT_EQ(colour(0, Qt::BackgroundRole), QColor(0, 0, 0xff));
    // An odd row that is tagged is drawn black on white.
    EXPECT_EQ(colour(1, Qt::BackgroundRole), QColor(Qt::white));
    EXPECT_EQ(colour(1, Qt::ForegroundRole), QColor(Qt::black));
    EXPECT_EQ(colour(2, Qt::BackgroundRole), QColor(0xff, 0, 0));

    // "Don't Use Colors": black on white everywhere.
    f.host.settings.v1.colours = {0xffffff, 0, 0xffffff, 0};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(colour(row, Qt::BackgroundRole), QColor(Qt::white)) << row;
        EXPECT_EQ(colour(row, Qt::ForegroundRole), QColor(Qt::black)) << row;
    }
}

TEST(ListCells, ACellTooNarrowForItsTextShowsItInATip)
{
    ListFixture f;
    QTableView* view = f.v1->View();
    // At 40 pixels the full path cannot fit, while 300 pixels leaves the short file name room.
    view->horizontalHeader()->resizeSection(kFilePathColumn, 40);
    view->horizontalHeader()->resizeSection(kFileNameColumn, 300);
    const auto tipAt = [&](int column) {
        // Hiding first means a tip left from an earlier help event cannot be read as this cell's
        // tip.
        QToolTip::hideText();
        const QRect cell = view->visualRect(view->model()->index(0, column));
        const QPoint global = view->viewport()->mapToGlobal(cell.center());
        QCursor::setPos(global);  // a tip lasts while the pointer stays on its cell
        QHelpEvent help(QEvent::ToolTip, cell.center(), global);
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The cell is scrolled into view so its visualRect, and the point derived from it, lie on the
    // viewport.
    view->scrollTo(view->model()->index(0, kFilePathColumn));
    EXPECT_EQ(tipAt(kFilePathColumn), f.Path(QStringLiteral("a.mp3")));
    // A text that fits shows no tip of its own (a tip being hidden may linger).
    view->scrollTo(view->model()->index(0, kFileNameColumn));
    EXPECT_NE(tipAt(kFileNameColumn), QStringLiteral("a.mp3"));
}
