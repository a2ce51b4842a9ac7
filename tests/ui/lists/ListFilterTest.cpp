// The filter box above the lists, through the window: which rows both lists
// show, the status line, Ctrl+F and Escape, and that selection, commands,
// sorting, colours, type-ahead, write-back and Refresh List work on the
// rows shown.

#include "ui/WindowFixture.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "lists/CFilterBox.h"
#include "lists/CListDlg.h"
#include "pages/CID3V1Page.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using fixture::WindowFixture;

namespace {

constexpr int kTitle = 1;
constexpr int kAlbum = 3;

QByteArray Title2(const QString& title)
{
    return fixture::Id3v2Builder(3).Text("TIT2", title).Padding(64).Build();
}

// a: "Café" by Zorud in both tags; b: "Tea" by Other; c: "cafe noir" by
// zorud, no ID3v2.x tag; d: "Water" by Zorud.
class FilterTest : public testing::Test {
protected:
    void SetUp() override
    {
        Add("a.mp3", "Caf\xe9", "Zorud", Title2(QStringLiteral("Café")));
        Add("b.mp3", "Tea", "Other", Title2(QStringLiteral("Tea")));
        Add("c.mp3", "cafe noir", "zorud", {});
        Add("d.mp3", "Water", "Zorud", {});
        w.Start();
        w.Refresh();
        ASSERT_EQ(w.RowCount(TagList::V1), 4);
    }

    void Add(const QString& name, const QByteArray& title, const QByteArray& artist, const QByteArray& v2)
    {
        fixture::Id3v1Fields v1;
        v1.title = title;
        v1.artist = artist;
        v1.track = 1;
        w.AddMp3(name, {v1, v2});
    }

    QLineEdit* Box() const { return w.Window().FilterBox().Edit(); }

    // Ctrl+F, then the text typed over what the box held.
    void Type(const QString& text)
    {
        w.Press(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), Box());
        if (text.isEmpty())
            QTest::keyClick(Box(), Qt::Key_Delete);
        else
            QTest::keyClicks(Box(), text);
    }

    // The file names a list shows, top down.
    QStringList Shown(TagList list) const
    {
        QStringList names;
        for (int r = 0; r < w.RowCount(list); ++r)
            names << w.Cell(list, r, 0);
        return names;
    }

    int ViewRowOf(TagList list, const QString& name) const { return int(Shown(list).indexOf(name)); }

    QStringList SelectedNames(TagList list) const
    {
        QStringList names;
        for (int row : w.List(list).Selection().Rows())
            names << w.Window().model.RowPath(list, row).fileName;
        return names;
    }

    QString StatusText() { return w.Window().StatusLine().StatusText(); }

    // A field of the page ticked and typed over, as the user does it.
    static void TypeField(CTagPage& page, EditorField field, const QString& text)
    {
        page.FieldCheck(field)->setChecked(true);
        auto* line = qobject_cast<QLineEdit*>(page.FieldControl(field));
        line->selectAll();
        QTest::keyClicks(line, text);
    }

    WindowFixture w;
};

}  // namespace

TEST_F(FilterTest, TypingShowsTheMatchingRowsOfBothListsAndTheirCount)
{
    w.List(TagList::V1).View()->setFocus();
    Type(QStringLiteral("CAFE"));
    EXPECT_EQ(Shown(TagList::V1), (QStringList{"a.mp3", "c.mp3"}));
    EXPECT_EQ(StatusText(), QStringLiteral("Status: 2 of 4 Files"));
    // The ID3v2.x list searches its own columns: c has no ID3v2.x title.
    w.Press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(Shown(TagList::V2), QStringList{"a.mp3"});
    EXPECT_EQ(StatusText(), QStringLiteral("Status: 1 of 4 Files"));

    Type(QStringLiteral("artist:zorud -title:"));
    EXPECT_EQ(Shown(TagList::V2), QStringList());
    Type(QStringLiteral("-title:"));
    EXPECT_EQ(Shown(TagList::V2), (QStringList{"a.mp3", "b.mp3"}));
    // The hidden ID3v1.1 list takes the filter when it is shown.
    w.Press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Shown(TagList::V1), (QStringList{"a.mp3", "b.mp3", "c.mp3", "d.mp3"}));
    EXPECT_EQ(StatusText(), QStringLiteral("Status: 4 of 4 Files"));
    w.Press(Qt::Key_2, Qt::ControlModifier);

    // Escape clears the box; Escape in the empty box hands the focus back
    // to the list and leaves the window open.
    QTest::keyClick(Box(), Qt::Key_Escape);
    EXPECT_EQ(Box()->text(), QString());
    EXPECT_EQ(w.RowCount(TagList::V2), 4);
    EXPECT_EQ(StatusText(), QStringLiteral("Status:"));
    QTest::keyClick(Box(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), w.List(TagList::V2).View());
    EXPECT_TRUE(w.Window().isVisible());
}

TEST_F(FilterTest, SelectAllAndCommandsTakeOnlyTheShownRows)
{
    // Selected before the filter: only the rows still shown stay selected.
    w.SelectRows(TagList::V1, {0, 1, 2, 3});
    Type(QStringLiteral("zorud"));
    EXPECT_EQ(Shown(TagList::V1), (QStringList{"a.mp3", "c.mp3", "d.mp3"}));
    EXPECT_EQ(SelectedNames(TagList::V1), (QStringList{"a.mp3", "c.mp3", "d.mp3"}));

    // Select All selects the shown rows; Invert Selection toggles them only.
    w.SelectRows(TagList::V1, {1});
    w.Window().RunCommand(CommandId::SelectAllFiles);
    EXPECT_EQ(SelectedNames(TagList::V1), (QStringList{"a.mp3", "c.mp3", "d.mp3"}));
    w.SelectRows(TagList::V1, {1});
    w.Window().RunCommand(CommandId::InvertFileSelection);
    EXPECT_EQ(SelectedNames(TagList::V1), (QStringList{"a.mp3", "d.mp3"}));
    EXPECT_EQ(w.List(TagList::V1).currentRow(), w.RowOf(TagList::V1, "a.mp3"));

    // Write Tags reaches the selected shown files only.
    const QByteArray tea = fixture::ReadFile(w.Path("b.mp3"));
    w.Window().RunCommand(CommandId::SelectAllFiles);
    CID3V1Page& page = w.Window().V1Page();
    page.FieldCheck(EditorField::album)->setChecked(true);
    qobject_cast<QLineEdit*>(page.FieldControl(EditorField::album))->setText(QStringLiteral("Filtered"));
    w.Click("Write Tags");
    EXPECT_EQ(fixture::ReadFile(w.Path("b.mp3")), tea);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(w.Cell(TagList::V1, r, kAlbum), QStringLiteral("Filtered")) << r;
    EXPECT_EQ(StatusText(), QStringLiteral("Status: Mass Tagged 3 of 3 Files"));

    // Export writes the selected shown rows.
    w.dialogs.exportFile = w.Path("out.txt");
    w.Window().RunCommand(CommandId::ExportData);
    const QByteArray text = fixture::ReadFile(w.Path("out.txt"));
    EXPECT_EQ(text.count("\r\n"), 4);
    EXPECT_FALSE(text.contains("\"Tea\""));
}

TEST_F(FilterTest, SortingColoursTypeAheadAndTheCurrentRowWorkOnTheShownRows)
{
    Type(QStringLiteral("-title:tea"));
    CListDlg& list = w.List(TagList::V1);
    QTableView* view = list.View();
    view->setFocus();
    w.SelectRows(TagList::V1, {ViewRowOf(TagList::V1, "c.mp3")});
    ASSERT_EQ(list.currentRow(), w.RowOf(TagList::V1, "c.mp3"));

    // Sorting by Title orders the shown files and keeps c current.
    QHeaderView* header = view->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(kTitle) + 5, header->height() / 2));
    EXPECT_EQ(Shown(TagList::V1), (QStringList{"c.mp3", "a.mp3", "d.mp3"}));
    EXPECT_EQ(list.currentRow(), w.RowOf(TagList::V1, "c.mp3"));
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_EQ(list.pathBoxText(), w.Path("c.mp3"));

    // Even and odd rows as shown: alternate colours, then white.
    const auto background = [&](int row) { return view->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_NE(background(0), background(1));
    EXPECT_EQ(background(1), QColor(Qt::white));
    EXPECT_EQ(background(0), background(2));

    // Type-ahead finds shown files only: no "b", then d.
    QTest::keyClick(view, Qt::Key_B);
    EXPECT_EQ(list.currentRow(), w.RowOf(TagList::V1, "c.mp3"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClick(view, Qt::Key_D);
    EXPECT_EQ(list.currentRow(), w.RowOf(TagList::V1, "d.mp3"));
    EXPECT_EQ(view->currentIndex().row(), 2);

    // The ID3v2.x list gets the current file when it shows it, else none.
    w.Press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(w.List(TagList::V2).currentRow(), w.RowOf(TagList::V2, "d.mp3"));
    w.Press(Qt::Key_1, Qt::ControlModifier);
    Type(QStringLiteral("title:cafe"));
    w.SelectRows(TagList::V1, {ViewRowOf(TagList::V1, "c.mp3")});  // no ID3v2.x title
    w.Press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(Shown(TagList::V2), QStringList{"a.mp3"});
    EXPECT_EQ(w.List(TagList::V2).currentRow(), -1);
}

TEST_F(FilterTest, AnEditedRowIsWrittenBackBeforeTheFilterHidesIt)
{
    Type(QStringLiteral("zorud"));
    w.SelectRows(TagList::V1, {0});  // a.mp3
    CID3V1Page& page = w.Window().V1Page();
    TypeField(page, EditorField::title, QStringLiteral("Edited"));
    // Another shown row: the edit goes to a.mp3.
    w.SelectRows(TagList::V1, {2});
    EXPECT_EQ(w.Cell(TagList::V1, 0, kTitle), QStringLiteral("Edited"));

    // An edit of d.mp3, then a filter that hides it: written, nothing current.
    TypeField(page, EditorField::title, QStringLiteral("Drops"));
    Type(QStringLiteral("edited"));
    EXPECT_EQ(Shown(TagList::V1), QStringList{"a.mp3"});
    EXPECT_EQ(w.List(TagList::V1).currentRow(), -1);
    Type(QString());
    EXPECT_EQ(w.Cell(TagList::V1, w.RowOf(TagList::V1, "d.mp3"), kTitle), QStringLiteral("Drops"));
}

TEST_F(FilterTest, RefreshListKeepsTheFilter)
{
    Type(QStringLiteral("zorud"));
    Add("e.mp3", "New", "Zorud", {});
    w.Refresh();
    EXPECT_EQ(Box()->text(), QStringLiteral("zorud"));
    EXPECT_EQ(Shown(TagList::V1), (QStringList{"a.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    EXPECT_EQ(StatusText(), QStringLiteral("Status: 4 of 5 Files"));
}
