// The cover beside the ID3v2.x fields and the cover art commands, through
// the real window on real files: the thumbnail and its texts, the buttons,
// the context menu, a dropped image, several rows as one batch, and the
// Tools > "Cover Art" submenu.

#include "ui/WindowFixture.h"

#include "app/CCoverCommands.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/ImageFixture.h"
#include "lists/CFilterBox.h"
#include "lists/CListDlg.h"
#include "pages/CCoverView.h"
#include "pages/CID3V2Page.h"
#include "settings/CAppSettings.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using fixture::PictureBody;
using fixture::PlainFrames;
using fixture::WindowFixture;

namespace {

// Column indices into the ID3v2.x list, read through w.Cell: kPicture holds "Yes" or "No" for a
// picture, and kStatus holds the row's result, such as "OK".
constexpr int kPicture = 23;
constexpr int kStatus = 24;

// Each test gets a fresh window over the same three files, so every test starts with a.mp3 current
// on the ID3v2.x tab and nothing carries over from an earlier test.
class CoverViewTest : public testing::Test {
protected:
    // Three files: a with a JPEG front cover, b without a tag, c with a
    // picture that cannot be read. The ID3v2.x tab shows a.
    void SetUp() override
    {
        // a.mp3 puts TIT2 before its APIC frame; RemoveCoverAndExtractCover relies on TIT2 then
        // being the first frame after the 10-byte tag header.
        w.AddMp3("a.mp3", {.v2 = fixture::Id3v2Builder(3)
                                     .Text("TIT2", "Song")
                                     .Frame("APIC", PictureBody("image/jpeg", jpeg, 3))
                                     .Build()});
        w.AddMp3("b.mp3");
        // The APIC body here is 8 bytes under a PNG MIME type and too short to decode; the tests
        // expect the detail "8 bytes, stored as "image/png"" and the text "The picture cannot be
        // read".
        w.AddMp3("c.mp3", {.v2 = fixture::Id3v2Builder(3).Frame("APIC", PictureBody("image/png", "\x89PNG cut", 3)).Build()});
        w.Start();
        w.Refresh();
        // Ctrl+2 switches to the tab at index 1, and the assertion checks this before anything
        // reads the cover view.
        w.Press(Qt::Key_2, Qt::ControlModifier);
        ASSERT_EQ(w.Window().CurrentTab(), 1);
        // Selecting row 0 also waits for a.mp3's cover to finish loading, so each test can read
        // the thumbnail at once.
        Select({0});
    }

    CCoverView& View() const { return w.Window().V2Page().Cover(); }

    // Makes `rows` the selection, the first current, and waits for its cover.
    void Select(const QList<int>& rows)
    {
        w.SelectRows(TagList::V2, rows);
        WaitForCover();
    }

    // Covers load while the event loop runs: Loading() stays true until the picture is ready, so
    // every read after a selection or a write waits here first, for up to five seconds.
    void WaitForCover() const { ASSERT_TRUE(QTest::qWaitFor([this] { return !View().Loading(); }, 5000)); }

    QString Detail() const { return View().DetailsLabel()->text(); }
    // Joins the bodies of every APIC frame in the file on disk with "|". An empty result means no
    // picture frame, and a result equal to one body means exactly one frame.
    QByteArray Pictures(const QString& name) const { return PlainFrames(fixture::ReadFile(w.Path(name)), "APIC").join("|"); }

    WindowFixture w;
    // 320 x 240 gives the detail line known dimensions to check; png at 64 x 64 differs, so a
    // replaced cover can be told from the old one.
    const QByteArray jpeg = fixture::JpegImage({320, 240});
    const QByteArray png = fixture::PngImage({64, 64});
};

TEST_F(CoverViewTest, TheThumbnailFollowsTheCurrentFile)
{
    EXPECT_EQ(View().File(), w.Path("a.mp3"));
    const QPixmap thumbnail = View().Thumbnail()->pixmap();
    ASSERT_FALSE(thumbnail.isNull());
    // The thumbnail is scaled so that its width equals ThumbnailSide, whatever the source size.
    EXPECT_EQ(thumbnail.width(), View().ThumbnailSide());
    EXPECT_TRUE(Detail().startsWith("320 x 240 pixels\n"));
    EXPECT_TRUE(Detail().endsWith(", JPEG\nFront cover"));
    EXPECT_TRUE(View().ExtractButton()->isEnabled());

    Select({1});
    EXPECT_EQ(View().Thumbnail()->text(), "No picture");
    EXPECT_EQ(Detail(), "");
    EXPECT_FALSE(View().ExtractButton()->isEnabled());
    EXPECT_TRUE(View().AddButton()->isEnabled());

    Select({2});
    EXPECT_EQ(View().Thumbnail()->text(), "The picture cannot be read");
    EXPECT_EQ(Detail(), "8 bytes, stored as \"image/png\"\nFront cover");
    // The Picture column says only whether there is one.
    EXPECT_EQ(w.Cell(TagList::V2, 2, kPicture), "Yes");

    // A filter that hides the current file leaves no cover in sight.
    Select({0});
    ASSERT_FALSE(View().Thumbnail()->pixmap().isNull());
    // Typing "b.mp3" into the filter hides a.mp3; the view then shows no file at all, with an
    // empty pixmap and empty details.
    QTest::keyClicks(w.Window().FilterBox().Edit(), "b.mp3");
    EXPECT_EQ(View().File(), QString());
    EXPECT_TRUE(View().Thumbnail()->pixmap().isNull());
    EXPECT_EQ(Detail(), "");
}

TEST_F(CoverViewTest, AddReplaceSetsTheFrontCoverOfEverySelectedFile)
{
    const QString pngPath = w.Path("art/new.png");
    QDir().mkpath(w.Path("art"));
    fixture::WriteFile(pngPath, png);
    // The dialog stub returns this path when the cover dialog opens; reset() later makes it behave
    // as if cancelled.
    w.dialogs.coverImage = pngPath;
    // Read before the click so the test can show that the dialog opens in the saved picture
    // folder, which the command then sets to the chosen image's folder with a trailing slash.
    const QString startFolder = w.Window().Settings().picturePath;

    // All three rows are replaced as one batch: a file with a cover, one with no tag, and one with
    // an unreadable picture.
    Select({0, 1, 2});
    w.Click("Add/Replace Cover...");
    WaitForCover();

    EXPECT_EQ(w.dialogs.coverDialogStarts, QStringList{startFolder});
    EXPECT_EQ(w.Window().Settings().picturePath, w.Path("art") + "/");
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(w.Cell(TagList::V2, row, kStatus), "OK");
        EXPECT_EQ(w.Cell(TagList::V2, row, kPicture), "Yes");
    }
    // Each file must end with exactly one APIC frame equal to this body, so the old covers were
    // replaced, not added to.
    const QByteArray written = PictureBody("image/png", png, 3);
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        EXPECT_EQ(Pictures(name), written) << name;
    EXPECT_TRUE(Detail().startsWith("64 x 64 pixels\n"));

    // Cancelling the dialog changes nothing.
    w.dialogs.coverImage.reset();
    const QByteArray before = fixture::ReadFile(w.Path("a.mp3"));
    w.Click("Add/Replace Cover...");
    EXPECT_EQ(fixture::ReadFile(w.Path("a.mp3")), before);
}

TEST_F(CoverViewTest, ARefusedImageIsAMessageAndTouchesNothing)
{
    const QString gif = w.Path("art.gif");
    // The file starts with a GIF signature, and the command refuses it as neither JPEG nor PNG.
    fixture::WriteFile(gif, "GIF89a not wanted");
    w.dialogs.coverImage = gif;
    const QByteArray before = fixture::ReadFile(w.Path("a.mp3"));
    // The status is saved so the test can show that a refused image leaves the row's status text
    // unchanged as well as the file.
    const QString status = w.Cell(TagList::V2, 0, kStatus);

    w.Click("Add/Replace Cover...");

    EXPECT_EQ(w.notifier.messages, QStringList{gif + ": The image is neither a JPEG nor a PNG image."});
    EXPECT_EQ(fixture::ReadFile(w.Path("a.mp3")), before);
    EXPECT_EQ(w.Cell(TagList::V2, 0, kStatus), status);
}

TEST_F(CoverViewTest, RemoveCoverAndExtractCover)
{
    w.dialogs.coverSaveFile = w.Path("saved.jpg");
    w.Click("Extract Cover...");
    // With a.mp3 current, the save dialog starts at cover.jpg in the file's folder, and the saved
    // bytes equal the stored JPEG exactly.
    EXPECT_EQ(w.dialogs.coverDialogStarts, QStringList{w.Path("cover.jpg")});
    EXPECT_EQ(fixture::ReadFile(w.Path("saved.jpg")), jpeg);

    Select({0, 2});
    w.Click("Remove Cover");
    WaitForCover();
    EXPECT_EQ(Pictures("a.mp3"), "");
    EXPECT_EQ(Pictures("c.mp3"), "");
    EXPECT_EQ(w.Cell(TagList::V2, 0, kPicture), "No");
    EXPECT_EQ(View().Thumbnail()->text(), "No picture");
    // Bytes 10 to 13 follow the 10-byte ID3v2 header; finding TIT2 there shows that removing the
    // picture kept the text frame at the front of the tag.
    EXPECT_EQ(fixture::ReadFile(w.Path("a.mp3")).mid(10, 4), "TIT2");
}

TEST_F(CoverViewTest, TheContextMenuAndTheAccessibleActionDoWhatTheButtonsDo)
{
    QMenu* menu = View().ContextMenu();
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Add/Replace Cover...", "Extract Cover...", "Remove Cover"}));
    // aboutToShow is emitted as a real popup would emit it, and then the third action, Remove
    // Cover, is triggered directly.
    Q_EMIT menu->aboutToShow();
    menu->actions()[2]->trigger();
    WaitForCover();
    EXPECT_EQ(Pictures("a.mp3"), "");

    // A screen reader presses the button through its accessible action.
    w.dialogs.coverImage = w.Path("new.png");
    fixture::WriteFile(*w.dialogs.coverImage, png);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(View().AddButton());
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press action leads to the same add path as a click, and the file is polled until its
    // only picture is the new PNG.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Pictures("a.mp3") == PictureBody("image/png", png, 3); }, 5000));
}

TEST_F(CoverViewTest, AnImageDroppedOnTheThumbnailReplacesTheCover)
{
    const QString pngPath = w.Path("dropped.png");
    fixture::WriteFile(pngPath, png);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(pngPath)});
    QWidget* thumbnail = View().Thumbnail();
    const QPoint at = thumbnail->rect().center();
    // Qt delivers a drop only to a widget that accepted the drag on enter, so the test checks both
    // events on the thumbnail itself.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(thumbnail, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(thumbnail, &drop);
    // Polls the file until the dropped PNG is its only APIC frame, then waits for the view to
    // reload and show the new size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pictures("a.mp3") == PictureBody("image/png", png, 3); }, 5000));
    WaitForCover();
    EXPECT_TRUE(Detail().startsWith("64 x 64 pixels\n"));
}

TEST_F(CoverViewTest, TheToolsMenuWorksOnTheSelectedFilesOfEitherList)
{
    QMenu* coverArt = nullptr;
    // Walks the menu bar to Tools and then to the submenu whose text, with ampersands removed,
    // reads "Cover Art", so mnemonics in the labels don't break the lookup.
    for (QAction* action : w.Window().menuBar()->actions()) {
        if (action->text() != "&Tools")
            continue;
        for (QAction* item : action->menu()->actions()) {
            if (item->menu() && item->text().remove('&') == "Cover Art")
                coverArt = item->menu();
        }
    }
    ASSERT_NE(coverArt, nullptr);
    QStringList texts;
    for (QAction* action : coverArt->actions())
        texts << action->text().remove('&');
    EXPECT_EQ(texts, (QStringList{"Set Cover from Folder Image", "Extract Covers to Folders", "Remove Covers"}));

    // The folder image is named Folder.PNG in upper case and is still picked up; both files
    // selected in the ID3v1 list get it as their only cover.
    fixture::WriteFile(w.Path("Folder.PNG"), png);
    w.Press(Qt::Key_1, Qt::ControlModifier);
    w.SelectRows(TagList::V1, {0, 1});
    coverArt->actions()[0]->trigger();
    EXPECT_EQ(Pictures("a.mp3"), PictureBody("image/png", png, 3));
    EXPECT_EQ(Pictures("b.mp3"), PictureBody("image/png", png, 3));

    QFile::remove(w.Path("Folder.PNG"));
    // Both rows extract into the same folder. cover.png ends up holding a.mp3's PNG, and row 2
    // reports in column 22 that the existing image was not replaced.
    w.SelectRows(TagList::V1, {2, 0});
    coverArt->actions()[1]->trigger();
    EXPECT_EQ(fixture::ReadFile(w.Path("cover.png")), png);
    EXPECT_EQ(w.Cell(TagList::V1, 2, 22), "ERROR: The image file already exists; it was not replaced.");
}

}  // namespace
