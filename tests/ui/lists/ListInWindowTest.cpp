// The lists and pages inside the real main window: the tab switch tells the
// ID3v2.x list which page it feeds.

#include "ui/WindowFixture.h"

#include "app/CPellucorDlg.h"
#include "fixtures/Id3v2Fixture.h"
#include "lists/CListDlg.h"
#include "pages/CID3V2Page.h"
#include "pages/CLyricsPage.h"
#include "tags/ID3v2Lyrics.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using fixture::WindowFixture;

namespace {

// Builds a tag with the builder created with 3, holding a TIT2 title and, only when lyrics is
// non-empty, a USLT frame with language "eng" and an empty description, followed by 64 bytes of
// padding.
QByteArray V2Tag(const QString& title, const QString& lyrics = {})
{
    fixture::Id3v2Builder tag(3);
    tag.Text("TIT2", title);
    if (!lyrics.isEmpty())
        tag.Frame("USLT", fixture::DescribedBody("eng", QString(), lyrics));
    return tag.Padding(64).Build();
}

}  // namespace

TEST(ListsInWindow, LyricsTabShowsTheRowsLyricsAndWritesTypedOnesBackOnLeaving)
{
    WindowFixture w;
    const QString a = w.AddMp3("a.mp3", {std::nullopt, V2Tag(QStringLiteral("A"), QStringLiteral("Old words"))});
    const QString b = w.AddMp3("b.mp3", {std::nullopt, V2Tag(QStringLiteral("B"))});
    w.Start();
    w.Refresh();
    // Ctrl+3 is the shortcut this test uses for the lyrics tab, so the ID3v2.x list feeds the
    // lyrics box rather than the ID3v2 page.
    w.Press(Qt::Key_3, Qt::ControlModifier);
    w.SelectRows(TagList::V2, {0});
    QPlainTextEdit* box = w.Window().LyricsPage().TextBox();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Old words"));

    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("New words"));
    // Moving to row 1 is what writes the typed lyrics to a.mp3; b.mp3 had no USLT frame, so the
    // box empties and row 1's cell at column 22 reads "No".
    w.SelectRows(TagList::V2, {1});
    EXPECT_EQ(ReadID3v2Lyrics(a), QStringLiteral("New words"));
    EXPECT_EQ(ReadID3v2Lyrics(b), QString());
    EXPECT_EQ(box->toPlainText(), QString());
    EXPECT_EQ(w.Cell(TagList::V2, 1, 22), QStringLiteral("No"));
}

TEST(ListsInWindow, Id3v2TabWritesTheTitleOfTheRowLeftAndBothListsShowIt)
{
    WindowFixture w;
    w.AddMp3("a.mp3", {std::nullopt, V2Tag(QStringLiteral("A"))});
    w.AddMp3("b.mp3", {std::nullopt, V2Tag(QStringLiteral("B"))});
    w.Start();
    w.Refresh();
    // Ctrl+2 routes the same list to the ID3v2 page instead.
    w.Press(Qt::Key_2, Qt::ControlModifier);
    w.SelectRows(TagList::V2, {0});
    auto* title = qobject_cast<QLineEdit*>(w.Window().V2Page().FieldControl(EditorField::title));
    ASSERT_NE(title, nullptr);
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Renamed Title"));
    // Leaving row 0 writes the typed title, so each row of the ID3v2.x list then shows its own
    // file's title.
    w.SelectRows(TagList::V2, {1});
    EXPECT_EQ(w.Cell(TagList::V2, 0, 1), QStringLiteral("Renamed Title"));
    EXPECT_EQ(w.Cell(TagList::V2, 1, 1), QStringLiteral("B"));
    // Back on the ID3v1.1 tab the same file is current and untouched there.
    w.Press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(w.Cell(TagList::V1, 0, 1), QString());
    EXPECT_EQ(w.List(TagList::V1).currentRow(), 1);
}
