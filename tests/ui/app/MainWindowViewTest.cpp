// The window's own view behaviour: the tab switch carrying the current file,
// sorting, leaving an edited row, the focus switch, the layout and the
// status line.

#include "ui/WindowFixture.h"

#include "app/CFormatControls.h"
#include "app/MainControls.h"
#include "lists/CListDlg.h"
#include "pages/CID3V1Page.h"
#include "pages/CID3V2Page.h"
#include "pages/CLyricsPage.h"
#include "pages/CMpeginfoDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using fixture::WindowFixture;

namespace {

// Column indexes of the tag lists as the tests read them through Cell and ClickHeader. Column 0
// holds the bare file name and column 8 the full path, which is the only column that tells apart
// files that share a name.
constexpr int kTitle = 1;
constexpr int kArtist = 2;
constexpr int kFilePath = 8;

// Clicks the middle of a header section in viewport coordinates. sectionViewportPosition takes
// scrolling and moved sections into account. For example, a section starting at 120 that is 80
// wide is clicked at x = 160, halfway down the header.
void ClickHeader(CListDlg& list, int column)
{
    QHeaderView* header = list.View()->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
}

TEST(MainWindowTabs, TheCurrentFileFollowsToTheOtherListAmongFilesOfOneName)
{
    WindowFixture w;
    // Three files called same.mp3 in different folders, titles sorting them
    // the other way round from their folders.
    w.WriteSettings(QStringLiteral("[OpenDlg]\nInitialPath=%1\nRecursesubdir=1\n").arg(w.Path("")));
    // The second argument becomes the title, as the check on V1Page's title further down shows, so
    // sorting by title lists the folders as 3, 2, 1.
    w.AddTagged("1/same.mp3", "c");
    w.AddTagged("2/same.mp3", "b");
    w.AddTagged("3/same.mp3", "a");
    w.Start();
    w.Refresh();
    ASSERT_EQ(w.RowCount(TagList::V1), 3);
    // Sorting moves rows, so the row of 2/same.mp3 is looked up by its path only after the header
    // click.
    ClickHeader(w.List(TagList::V1), kTitle);
    const int row = w.RowOf(TagList::V1, "2/same.mp3");
    w.SelectRows(TagList::V1, {row});
    ASSERT_EQ(w.List(TagList::V1).currentRow(), row);

    // Ctrl+2 shows the ID3v2.x list. Its current file is checked by full path, because column 0
    // reads same.mp3 on every row.
    w.Press(Qt::Key_2, Qt::ControlModifier);
    CListDlg& v2 = w.List(TagList::V2);
    // Asserted first because a currentRow of -1 would make the following Cell reads meaningless.
    ASSERT_GE(v2.currentRow(), 0);
    EXPECT_EQ(w.Cell(TagList::V2, v2.currentRow(), kFilePath), w.Path("2/same.mp3"));
    EXPECT_TRUE(v2.View()->selectionModel()->isRowSelected(v2.currentRow(), {}));
    EXPECT_TRUE(v2.isVisible());
    EXPECT_FALSE(w.List(TagList::V1).isVisible());

    // Lyrics and back to ID3v2.x keep the list and its selection.
    w.Press(Qt::Key_3, Qt::ControlModifier);
    // Ctrl+3 shows the lyrics page. Returning with Ctrl+2 must not move the ID3v2.x list's current
    // row.
    w.Press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(w.Cell(TagList::V2, v2.currentRow(), kFilePath), w.Path("2/same.mp3"));

    // Back on ID3v1.1, twice, the same file stays current.
    w.Press(Qt::Key_1, Qt::ControlModifier);
    // The second Ctrl+1 lands on the tab already shown and must leave the current row where it is.
    w.Press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(w.List(TagList::V1).currentRow(), row);
    // "b" is the title given to 2/same.mp3, so this shows the ID3v1 editor was loaded from that
    // file and not from another same.mp3.
    EXPECT_EQ(w.Window().V1Page().Values()[EditorField::title].text, QStringLiteral("b"));
}

// CFChk=1 starts the window with the filename format in use. The fields that format fills are
// disabled on the shown page only; album is not one of them.
TEST(MainWindowTabs, FormatFieldsAreDisabledOnThePageShownAndEnabledOnThePageLeft)
{
    WindowFixture w;
    w.WriteSettings(QStringLiteral("[CustomFormat]\nCFChk=1\n"));
    w.Start();
    EXPECT_FALSE(w.Window().V1Page().FieldCheck(EditorField::artist)->isEnabled());
    EXPECT_FALSE(w.Window().V1Page().FieldCheck(EditorField::title)->isEnabled());
    EXPECT_TRUE(w.Window().V1Page().FieldCheck(EditorField::album)->isEnabled());
    // After Ctrl+2 the ID3v1 page is left, so its fields come back, and the newly shown ID3v2.x
    // page takes over the disabled state.
    w.Press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(w.Window().V1Page().FieldCheck(EditorField::artist)->isEnabled());
    EXPECT_FALSE(w.Window().V2Page().FieldCheck(EditorField::artist)->isEnabled());
    // Unticking gives the fields back and ticks them.
    w.Window().RunCommand(CommandId::UseFilenameFormat);
    EXPECT_TRUE(w.Window().V2Page().FieldCheck(EditorField::artist)->isEnabled());
    EXPECT_TRUE(w.Window().V2Page().FieldCheck(EditorField::artist)->isChecked());
}

// Titles z, y, x run opposite to the names a, b, c. The first click sorts ascending and the second
// descending.
TEST(MainWindowSort, HeaderClicksSortAndKeepTheCurrentFile)
{
    WindowFixture w;
    w.AddTagged("a.mp3", "z");
    w.AddTagged("b.mp3", "y");
    w.AddTagged("c.mp3", "x");
    w.Start();
    w.Refresh();
    w.SelectRows(TagList::V1, {0});
    // After the first click, c.mp3 (title x) is row 0. The current row still names a.mp3, which is
    // now the last row.
    ClickHeader(w.List(TagList::V1), kTitle);
    EXPECT_EQ(w.Cell(TagList::V1, 0, kTitle), QStringLiteral("x"));
    EXPECT_EQ(w.Cell(TagList::V1, w.List(TagList::V1).currentRow(), 0), QStringLiteral("a.mp3"));
    // The second click on the same header reverses the order, so z comes first.
    ClickHeader(w.List(TagList::V1), kTitle);
    EXPECT_EQ(w.Cell(TagList::V1, 0, kTitle), QStringLiteral("z"));
    // The other list keeps its own order.
    EXPECT_EQ(w.Cell(TagList::V2, 0, 0), QStringLiteral("a.mp3"));
}

// Editing a field and then selecting another row writes the field into the row that was left.
TEST(MainWindowEditing, LeavingAnEditedRowWritesItBack)
{
    WindowFixture w;
    w.AddTagged("a.mp3", "one");
    w.AddTagged("b.mp3", "two");
    w.Start();
    w.Refresh();
    w.SelectRows(TagList::V1, {0});
    // qobject_cast gives null if the artist control is not a QLineEdit, and the ASSERT stops the
    // test before it is dereferenced.
    auto* artist = qobject_cast<QLineEdit*>(w.Window().V1Page().FieldControl(EditorField::artist));
    ASSERT_NE(artist, nullptr);
    artist->setFocus();
    // Selecting everything first makes the typed text replace whatever the field held.
    artist->selectAll();
    QTest::keyClicks(artist, QStringLiteral("Edited"));
    w.SelectRows(TagList::V1, {1});
    EXPECT_EQ(w.Cell(TagList::V1, 0, kArtist), QStringLiteral("Edited"));
    // Row 1 keeps an empty artist, so the edit went only to the row that was left and was not
    // carried to the new one.
    EXPECT_EQ(w.Cell(TagList::V1, 1, kArtist), QString());
}

TEST(MainWindowFocus, F4AlternatesBetweenTheListAndTheLastPageField)
{
    WindowFixture w;
    w.AddTagged("a.mp3", "one");
    w.Start();
    w.Refresh();
    w.SelectRows(TagList::V1, {0});
    QWidget* list = w.List(TagList::V1).View();
    // Focus starts on the list view, so the first F4 goes from the list to the page.
    list->setFocus();
    w.Press(Qt::Key_F4);
    // Remembered so the third F4 can be checked against it: the page must give focus back to the
    // same field, not its first one.
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(w.Window().V1Page().isAncestorOf(field));
    w.Press(Qt::Key_F4);
    EXPECT_EQ(QApplication::focusWidget(), list);
    w.Press(Qt::Key_F4);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST(MainWindowLayout, MinimumSizeAndAnchors)
{
    WindowFixture w;
    w.Start();
    CPellucorDlg& window = w.Window();
    EXPECT_GE(window.minimumWidth(), 767);
    EXPECT_GE(window.minimumHeight(), 576);
    // A resize below the minimum is clamped, so the width stays at least 767.
    window.resize(100, 100);
    EXPECT_GE(window.width(), 767);

    // From a window that shows the whole design, 50 pixels wider, 40 higher.
    QWidget* client = window.Controls().Control(idListGroup)->parentWidget();
    // Adds the difference between the client's minimum and the central widget's current size, plus
    // 60 each way. If the client needs 800×600 and the central widget is 780×560, the window grows
    // by 80×100, leaving 60 pixels of slack on each side before the anchors are measured.
    window.resize(window.size() + client->minimumSize() - window.centralWidget()->size() + QSize(60, 60));
    // Lets the layout apply the resize before geometries are read.
    QCoreApplication::processEvents();
    ASSERT_GT(client->width(), client->minimumWidth());
    ASSERT_GT(client->height(), client->minimumHeight());
    const QRect exitBefore = window.Controls().Control(idExitButton)->geometry();
    const QRect refreshBefore = window.Controls().Control(idRefreshButton)->geometry();
    const QRect listsBefore = window.Controls().Control(idListGroup)->geometry();
    window.resize(window.width() + 50, window.height() + 40);
    QCoreApplication::processEvents();
    // The exit button is anchored right and bottom, so it moves by 50,40. The refresh button only
    // moves down by 40. The list group stretches by 50,40.
    EXPECT_EQ(window.Controls().Control(idExitButton)->geometry(), exitBefore.translated(50, 40));
    EXPECT_EQ(window.Controls().Control(idRefreshButton)->geometry(), refreshBefore.translated(0, 40));
    EXPECT_EQ(window.Controls().Control(idListGroup)->geometry(), listsBefore.adjusted(0, 0, 50, 40));
}

TEST(MainWindowLayout, TheDesignFitsA1366x768ScreenWithTheEditorPagesWhole)
{
    WindowFixture w;
    w.Start();
    CPellucorDlg& window = w.Window();
    // The window itself is bounded by the offscreen screen; its design is not.
    QWidget* client = window.Controls().Control(idListGroup)->parentWidget();
    // The client's minimum is checked instead of the window's size, which the offscreen screen
    // clips.
    EXPECT_LE(client->minimumWidth(), 1366);
    // Less a panel and a title bar.
    EXPECT_LE(client->minimumHeight() + window.menuBar()->sizeHint().height(), 768 - 64);
    // The cover beside the ID3v2.x fields widens the tab control, not every column.
    QWidget* tabs = window.Controls().Control(idTabs);
    // The tab control must be no smaller than its minimum size hint, or the editor pages inside it
    // would be cut.
    EXPECT_GE(tabs->width(), tabs->minimumSizeHint().width());
    EXPECT_GE(tabs->height(), tabs->minimumSizeHint().height());
}

TEST(MainWindowLayout, NoControlOverlapsAnotherOrCutsItsText)
{
    WindowFixture w;
    w.Start();
    const CMainControls& controls = w.Window().Controls();
    QList<QWidget*> leaves;
    // Group boxes and tab controls are left out because they enclose other controls and would
    // always intersect them.
    for (const TemplateControl& item : MainWindowControls()) {
        if (item.kind != ControlKind::groupBox && item.kind != ControlKind::tabControl)
            leaves.append(controls.Control(item.id));
    }
    for (QWidget* a : leaves) {
        // A button narrower than its minimum size hint would cut its text.
        if (auto* button = qobject_cast<QAbstractButton*>(a)) {
            EXPECT_GE(a->width(), button->minimumSizeHint().width()) << a->objectName().toStdString();
        }
        // Every ordered pair is checked, so each overlap is reported twice, with both object
        // names.
        for (QWidget* b : leaves) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " / " << b->objectName().toStdString();
            }
        }
    }
}

// 70000 steps pass 65535, the largest 16-bit count. The percent label reads 70000 / 100000 = 70%.
TEST(MainWindowStatus, TheProgressBarHoldsMoreThan65535Files)
{
    WindowFixture w;
    w.Start();
    CStatusLine& status = w.Window().StatusLine();
    status.StartProgress(100000, QStringLiteral("Reading"));
    for (int i = 0; i < 70000; ++i)
        status.StepProgress();
    // The first QProgressBar found under the window is taken to be the status line's bar.
    auto* bar = w.Window().findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 100000);
    EXPECT_EQ(bar->value(), 70000);
    EXPECT_EQ(w.Window().Controls().Get<QLabel>(idPercent)->text(), QStringLiteral("70%"));
}

// Each template control must carry a non-empty accessible name. A failure prints the control's id.
TEST(MainWindowAccessibility, EveryControlHasAName)
{
    WindowFixture w;
    w.Start();
    for (const TemplateControl& item : MainWindowControls())
        EXPECT_FALSE(w.Window().Controls().Control(item.id)->accessibleName().isEmpty()) << item.id;
}

}  // namespace

namespace {

TEST(MainWindowFormats, FormatOptionsBringTheSheetsFormatsIntoUse)
{
    WindowFixture w;
    w.WriteSettings(QStringLiteral("[CustomFormat]\nCFChk=1\n"));
    w.Start();
    // Starts from a copy of the current formats and changes it. Entry 1, "<Album>", is selected,
    // and the current format holds only the album token with no separators.
    CustomFormats edited = w.Window().Formats().Formats();
    edited.nameFormats = {QStringLiteral("<Artist> - <Title>"), QStringLiteral("<Album>")};
    edited.selectedNameFormat = 1;
    edited.currentNameFormat.tokens = {QStringLiteral("<Album>")};
    edited.currentNameFormat.separators.clear();
    // Set before the click, as the answer the format options dialog gives back to the window.
    w.dialogs.formats = edited;
    w.Click("Format Options");

    CTagPage& page = w.Window().V1Page();
    // With only <Album> in the current format, artist is free and album is taken over by the
    // format.
    EXPECT_TRUE(page.FieldCheck(EditorField::artist)->isEnabled());
    EXPECT_FALSE(page.FieldCheck(EditorField::album)->isEnabled());
    auto* combo = w.Window().Controls().Get<QComboBox>(idNameFormats);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("<Album>"));

    // Picking the other entry brings its fields back into the rules.
    combo->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it itself.
    Q_EMIT combo->activated(0);
    // Entry 0 uses artist and title, so album is enabled again and title is disabled.
    EXPECT_TRUE(page.FieldCheck(EditorField::album)->isEnabled());
    EXPECT_FALSE(page.FieldCheck(EditorField::title)->isEnabled());
}

TEST(MainWindowPanel, TheMpegPanelShowsTheCurrentFile)
{
    WindowFixture w;
    w.AddTagged("a.mp3", "one");
    w.Start();
    w.Refresh();
    auto* panel = w.Window().findChild<CMpeginfoDlg*>();
    ASSERT_NE(panel, nullptr);
    // Before a row is loaded: the version's frame and empty values.
    EXPECT_EQ(panel->Text(CMpeginfoDlg::Version), QStringLiteral("MPEG     Layer  "));
    // No row has been loaded yet, so the bitrate is empty even though the scan listed the file.
    EXPECT_EQ(panel->Text(CMpeginfoDlg::Bitrate), QString());
    w.SelectRows(TagList::V1, {0});
    // Column 14 of the list holds the bitrate, and the panel shows the same text for the loaded
    // row.
    EXPECT_EQ(panel->Text(CMpeginfoDlg::Bitrate), w.Cell(TagList::V1, 0, 14));
    EXPECT_FALSE(panel->Text(CMpeginfoDlg::Bitrate).isEmpty());

    // Only loading a row writes the panel: a new scan leaves it as it is.
    const QString bitrate = panel->Text(CMpeginfoDlg::Bitrate);
    // A second scan re-lists the files without reloading a row, so the panel keeps what it showed.
    w.Refresh();
    EXPECT_EQ(panel->Text(CMpeginfoDlg::Bitrate), bitrate);
}

// Escape stops a scan while it still counts the files: nothing is read, and
// the window stays open.
TEST(MainWindowScan, EscapeWhileCountingStopsTheScan)
{
    WindowFixture w;
    w.AddTagged("a.mp3", "one");
    w.AddTagged("b.mp3", "two");
    w.Start();
    // Keys go to the focused widget, or to the window when nothing has focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w.Window();
    // Posted rather than sent, so the key events wait in the queue until events are processed
    // during the scan that Refresh starts.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    w.Refresh();
    // The stopped scan lists no rows, and the status line reports 0 files.
    EXPECT_EQ(w.RowCount(TagList::V1), 0);
    EXPECT_EQ(w.Window().StatusLine().StatusText(), QStringLiteral("Status: 0 Files"));
    EXPECT_TRUE(w.Window().isVisible());

    // No Escape is queued this time, so a new scan lists both files: the stop applied only to the
    // earlier scan.
    w.Refresh();
    EXPECT_EQ(w.RowCount(TagList::V1), 2);
}

}  // namespace
