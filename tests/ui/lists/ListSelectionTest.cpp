/*
 * Tests sorting by header clicks and the ways a row becomes current: mouse clicks, typed letters,
 * select all, invert selection and MakeCurrent. Names gives the files in the list's row order and
 * PageText reads one field of an editor page, so each check compares row order or editor contents
 * with the fixture titles. A row that becomes current loads the editor, the path box and the
 * host's MPEG panel, except through MakeCurrent.
 */
#include "ui/lists/ListTestSupport.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace listtest;

namespace {

QStringList Names(ListFixture& f, CListDlg& list)
{
    QStringList names;
    // Rows are walked in the list's own order through the model, so the result changes after each
    // sort.
    for (int r = 0; r < f.host.model.RowCount(list.List()); ++r)
        names << f.Name(list, r);
    return names;
}

QList<int> SelectedRows(CListDlg& list) { return list.Selection().Rows(); }

QString PageText(const CTagPage& page, EditorField field) { return page.Values()[field].text; }

}  // namespace

TEST(ListSort, HeaderClicksSortAscendingThenDescendingAndAnotherColumnStartsAscending)
{
    ListFixture f;
    EXPECT_EQ(Names(f, *f.v1), (QStringList{"a.mp3", "b.mp3", "c.mp3"}));
    f.ClickHeader(*f.v1, 1);  // Title: "" (b), Xerus (c), Zebra (a)
    EXPECT_EQ(Names(f, *f.v1), (QStringList{"b.mp3", "c.mp3", "a.mp3"}));
    EXPECT_EQ(f.v1->sortColumn(), 1);
    EXPECT_TRUE(f.v1->sortAscending());
    f.ClickHeader(*f.v1, 1);
    EXPECT_EQ(Names(f, *f.v1), (QStringList{"a.mp3", "c.mp3", "b.mp3"}));
    EXPECT_FALSE(f.v1->sortAscending());
    // Switching to another column starts ascending again even though column 1 was last descending.
    f.ClickHeader(*f.v1, 4);  // Year as a number: "" 0, 9, 10
    EXPECT_EQ(Names(f, *f.v1), (QStringList{"c.mp3", "b.mp3", "a.mp3"}));
    EXPECT_TRUE(f.v1->sortAscending());

    // Other buttons do not sort.
    f.ClickHeader(*f.v1, 1, Qt::RightButton);
    EXPECT_EQ(f.v1->sortColumn(), 4);
    EXPECT_EQ(Names(f, *f.v1), (QStringList{"c.mp3", "b.mp3", "a.mp3"}));

    // The ID3v2.x list sorts its own rows.
    EXPECT_EQ(Names(f, *f.v2), (QStringList{"a.mp3", "b.mp3", "c.mp3"}));
}

TEST(ListSort, SortingKeepsTheCurrentFileSelectedCurrentAndShown)
{
    ListFixture f;
    f.Click(*f.v1, f.Row(*f.v1, QStringLiteral("a.mp3")));
    ASSERT_EQ(f.v1->currentRow(), 0);
    // Sorting by title moves a.mp3 (Zebra) from row 0 to row 2, and the current row, selection,
    // view index, scroll position, path box and editor all follow it.
    f.ClickHeader(*f.v1, 1);
    const int a = f.Row(*f.v1, QStringLiteral("a.mp3"));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(f.v1->currentRow(), a);
    EXPECT_EQ(SelectedRows(*f.v1), QList<int>{a});
    EXPECT_EQ(f.v1->View()->currentIndex().row(), a);
    EXPECT_TRUE(f.v1->View()->viewport()->rect().intersects(f.v1->View()->visualRect(f.v1->View()->model()->index(a, 0))));
    EXPECT_EQ(f.v1->pathBoxText(), f.Path(QStringLiteral("a.mp3")));
    EXPECT_EQ(PageText(*f.v1Page, EditorField::title), QStringLiteral("Zebra"));
    EXPECT_TRUE(f.v1->trackSelection());
}

TEST(ListSort, WithNoFilesAHeaderClickChangesOnlyTheSortState)
{
    // With an empty file list the header click still records column 3 as the sort column, but no
    // row becomes current.
    ListFixture f(QList<ListedFile>{});
    f.ClickHeader(*f.v2, 3);
    EXPECT_EQ(f.v2->sortColumn(), 3);
    EXPECT_EQ(f.v2->currentRow(), -1);
    EXPECT_EQ(f.host.model.RowCount(TagList::V2), 0);
}

TEST(ListSelection, ClickingARowLoadsTheEditorThePathBoxAndTheMpegPanel)
{
    ListFixture f;
    const int c = f.Row(*f.v1, QStringLiteral("c.mp3"));
    f.Click(*f.v1, c);
    EXPECT_EQ(f.v1->currentRow(), c);
    EXPECT_EQ(PageText(*f.v1Page, EditorField::title), QStringLiteral("Xerus"));
    EXPECT_EQ(PageText(*f.v1Page, EditorField::artist), QStringLiteral("Artist"));
    EXPECT_EQ(PageText(*f.v1Page, EditorField::track), QStringLiteral("1"));
    EXPECT_EQ(PageText(*f.v1Page, EditorField::genre), QStringLiteral("Rock"));
    // The genre byte 17 written by the fixture shows as the text "Rock" and keeps its number.
    EXPECT_EQ(f.v1Page->genreNumber(), 17);
    EXPECT_EQ(f.v1->PathBox()->text(), f.Path(QStringLiteral("c.mp3")));
    EXPECT_EQ(f.host.shownMpeg.fileSize, f.host.model.v1Rows[c]->mpeg->fileSize);
    EXPECT_FALSE(f.host.shownMpeg.fileSize.isEmpty());

    // A click in the ID3v2.x list loads only the ID3v2 page; the ID3v1.1 page keeps c.mp3's title.
    const int b2 = f.Row(*f.v2, QStringLiteral("b.mp3"));
    f.Click(*f.v2, b2);
    EXPECT_EQ(PageText(*f.v2Page, EditorField::title), QStringLiteral("Yak 2"));
    EXPECT_EQ(PageText(*f.v1Page, EditorField::title), QStringLiteral("Xerus"));
}

TEST(ListSelection, TypingLettersFindsTheFileByName)
{
    ListFixture f({{QStringLiteral("alpha.mp3"), "A", QStringLiteral("A")},
                   {QStringLiteral("beta.mp3"), "B", QStringLiteral("B")},
                   {QStringLiteral("bravo.mp3"), "C", QStringLiteral("C")},
                   {QStringLiteral("charlie.mp3"), "D", QStringLiteral("D")}});
    QTableView* view = f.v1->View();
    // Typed together, "br" matches the start of bravo.mp3 and passes over beta.mp3; the found row
    // is loaded and becomes the only selection.
    QTest::keyClicks(view, QStringLiteral("br"));
    EXPECT_EQ(f.Name(*f.v1, f.v1->currentRow()), QStringLiteral("bravo.mp3"));
    EXPECT_EQ(PageText(*f.v1Page, EditorField::title), QStringLiteral("C"));
    EXPECT_EQ(SelectedRows(*f.v1), QList<int>{f.v1->currentRow()});

    // One letter typed again steps through the files that begin with it.
    f.Click(*f.v1, 0);
    // From alpha.mp3 the first "b" lands on beta.mp3 and the second moves on to bravo.mp3.
    QTest::keyClicks(view, QStringLiteral("bb"));
    EXPECT_EQ(f.Name(*f.v1, f.v1->currentRow()), QStringLiteral("bravo.mp3"));

    EXPECT_EQ(f.v1->FindRow(QStringLiteral("CHAR"), 0, false, true), 3);
    EXPECT_EQ(f.v1->FindRow(QStringLiteral("delta"), 0, true, true), -1);
    // Given the full path and a start row of 2, the search still returns beta.mp3's row 1.
    EXPECT_EQ(f.v1->FindRow(f.Path(QStringLiteral("beta.mp3")), 2, true, false), 1);
}

TEST(ListSelection, SelectAllWithNothingSelectedMakesRowZeroCurrent)
{
    ListFixture f;
    f.v1->SelectAll();
    EXPECT_EQ(SelectedRows(*f.v1), (QList<int>{0, 1, 2}));
    EXPECT_EQ(f.v1->currentRow(), 0);
    EXPECT_EQ(PageText(*f.v1Page, EditorField::title), QStringLiteral("Zebra"));

    // With a selection the current row stays.
    f.Click(*f.v1, 2);
    f.v1->SelectAll();
    EXPECT_EQ(f.v1->currentRow(), 2);
    EXPECT_EQ(SelectedRows(*f.v1), (QList<int>{0, 1, 2}));
}

TEST(ListSelection, InvertSelectionMakesTheFirstSelectedRowCurrentOrNone)
{
    ListFixture f;
    f.Click(*f.v2, 1);
    // Inverting a selection of row 1 leaves rows 0 and 2, and the first of them, row 0, is loaded
    // into the editor.
    f.v2->InvertSelection();
    EXPECT_EQ(SelectedRows(*f.v2), (QList<int>{0, 2}));
    EXPECT_EQ(f.v2->currentRow(), 0);
    EXPECT_EQ(PageText(*f.v2Page, EditorField::title), QStringLiteral("Zebra 2"));

    f.v2->SelectAll();
    const QString shownSize = f.host.shownMpeg.fileSize;
    // Inverting a full selection leaves none: no current row, an empty editor and an empty path
    // box.
    f.v2->InvertSelection();
    EXPECT_TRUE(SelectedRows(*f.v2).isEmpty());
    EXPECT_EQ(f.v2->currentRow(), -1);
    EXPECT_EQ(PageText(*f.v2Page, EditorField::title), QString());
    EXPECT_EQ(f.v2->pathBoxText(), QString());
    // Only a loaded row writes the MPEG panel: it keeps the last file's values.
    EXPECT_FALSE(shownSize.isEmpty());
    EXPECT_EQ(f.host.shownMpeg.fileSize, shownSize);
}

TEST(ListSelection, MakeCurrentSelectsTheRowWithoutLoadingTheEditor)
{
    ListFixture f;
    f.Click(*f.v2, 0);
    // MakeCurrent moves the current row, selection and path box to row 2 but leaves the editor on
    // row 0 until LoadEditorFromRow is called.
    f.v2->MakeCurrent(2);
    EXPECT_EQ(f.v2->currentRow(), 2);
    EXPECT_EQ(SelectedRows(*f.v2), QList<int>{2});
    EXPECT_EQ(f.v2->pathBoxText(), f.Path(QStringLiteral("c.mp3")));
    EXPECT_EQ(PageText(*f.v2Page, EditorField::title), QStringLiteral("Zebra 2"));
    f.v2->LoadEditorFromRow(f.v2->currentRow());
    EXPECT_EQ(PageText(*f.v2Page, EditorField::title), QStringLiteral("Xerus 2"));
}
