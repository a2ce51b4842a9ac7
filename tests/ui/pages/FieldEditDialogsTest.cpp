// The Replace and Number Tracks dialogs, driven with keys and clicks over a
// model listed from real files: the live preview, an invalid expression shown
// with its position and OK disabled, and what OK hands back.

#include "fixtures/FixtureFiles.h"
#include "fixtures/MpegFixture.h"
#include "fixtures/QtPrinters.h"
#include "fixtures/TagFixture.h"
#include "model/CStatusLine.h"
#include "ops/CFileListLoader.h"
#include "pages/CChangePreviewView.h"
#include "pages/CNumberTracksDlg.h"
#include "pages/CReplaceDlg.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Lists three files that carry only an ID3v1 tag with track 0, titled "Song One", "Song Two" and
// "Other", into the model that every dialog preview runs against.
class FieldEditDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        QStringList paths;
        for (const char* title : {"Song One", "Song Two", "Other"}) {
            fixture::Id3v1Fields v1;
            v1.title = title;
            v1.track = 0;
            // Each file is two MPEG frames followed by its ID3v1 tag and is named after its title.
            paths.append(folder.Write(QString::fromLatin1(title) + QStringLiteral(".mp3"),
                                      fixture::MpegFrames(fixture::FrameSpec{}, 2) + fixture::Id3v1Tag(v1)));
        }
        // The status line is local; only the loaded model is kept.
        CStatusLine status;
        CFileListLoader::LoadFiles(model, paths, status);
    }

    // Finds a control by accessible name, or a button also by its visible text including any &
    // mnemonic. A miss is recorded as a non-fatal test failure and returns nullptr.
    template <class Widget>
    static Widget* Named(QWidget& dialog, const QString& accessibleName)
    {
        for (Widget* widget : dialog.findChildren<Widget*>()) {
            if (widget->accessibleName() == accessibleName)
                return widget;
            // if constexpr keeps the text() call out of instantiations for widgets without one,
            // such as QComboBox.
            if constexpr (std::is_base_of_v<QAbstractButton, Widget>) {
                if (widget->text() == accessibleName)
                    return widget;
            }
        }
        ADD_FAILURE() << "no control " << accessibleName.toStdString();
        return nullptr;
    }

    // One string per top-level row, with columns 0 to 2 joined by '|': the file name, the field,
    // and the change written as old -> new.
    static QStringList PreviewRows(const CChangePreviewView& view)
    {
        QStringList rows;
        for (int i = 0; i < view.Rows()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = view.Rows()->topLevelItem(i);
            rows.append(item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2));
        }
        return rows;
    }

    fixture::TestFolder folder;
    CFileListModel model;
    const QList<int> rows{0, 1, 2};
};

TEST_F(FieldEditDialogsTest, ReplacePreviewsWhileTypingAndHandsBackTheRequest)
{
    // For each request the callback builds a CReplaceInFields on the ID3v1 list and previews it
    // over all three rows.
    CReplaceDlg dialog(QStringLiteral("3 selected files, ID3v1.1 tag"), {}, [&](const ReplaceRequest& r) {
        return CReplaceInFields(TagList::V1, r).Preview(model, rows);
    });
    dialog.show();
    QPushButton* ok = Named<QPushButton>(dialog, QStringLiteral("OK"));
    EXPECT_FALSE(ok->isEnabled());  // nothing to find yet

    QTest::keyClicks(Named<QLineEdit>(dialog, QStringLiteral("Find")), QStringLiteral("song "));
    QTest::keyClicks(Named<QLineEdit>(dialog, QStringLiteral("Replace with")), QStringLiteral("Track "));
    // The preview is polled rather than read at once. Matched without case, "song " finds "Song "
    // in two titles but not in "Other".
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Preview().Summary() == QStringLiteral("2 files change"); }))
        << dialog.Preview().Summary().toStdString();
    EXPECT_EQ(PreviewRows(dialog.Preview()),
              QStringList({QStringLiteral("Song One.mp3|Title|Song One -> Track One"),
                           QStringLiteral("Song Two.mp3|Title|Song Two -> Track Two")}));

    // "Match case": "song " no longer matches.
    QTest::mouseClick(Named<QCheckBox>(dialog, QStringLiteral("&Match case")), Qt::LeftButton);
    // UpdatePreview is called explicitly after the click, so the summary is read after a
    // recompute, not while one may still be pending.
    dialog.UpdatePreview();
    EXPECT_EQ(dialog.Preview().Summary(), QStringLiteral("Nothing changes"));
    // OK stays enabled even when nothing would change.
    EXPECT_TRUE(ok->isEnabled());

    QTest::mouseClick(Named<QCheckBox>(dialog, QStringLiteral("Regular e&xpression")), Qt::LeftButton);
    QComboBox* field = Named<QComboBox>(dialog, QStringLiteral("Field"));
    // Choosing "All Fields" gives a request whose field is nullopt.
    field->setCurrentIndex(field->findText(QStringLiteral("All Fields")));
    const ReplaceRequest request = dialog.Request();
    EXPECT_EQ(request.field, std::nullopt);
    EXPECT_EQ(request.text.find, QStringLiteral("song "));
    EXPECT_EQ(request.text.replacement, QStringLiteral("Track "));
    EXPECT_TRUE(request.text.regex);
    EXPECT_TRUE(request.text.matchCase);
    EXPECT_FALSE(request.text.wholeWords);

    // OK through its accessibility action, as a screen reader presses it.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(ok);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->actionInterface(), nullptr);
    // pressAction animates the click, so the dialog closes only once the event loop runs, which is
    // why the test waits for it to hide.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());  // an animated click
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(FieldEditDialogsTest, InvalidExpressionIsShownWithItsPositionAndOkDisabled)
{
    ReplaceRequest initial;
    initial.field = EditorField::title;
    initial.text.regex = true;
    CReplaceDlg dialog(QStringLiteral("3 selected files, ID3v1.1 tag"), initial, [&](const ReplaceRequest& r) {
        return CReplaceInFields(TagList::V1, r).Preview(model, rows);
    });
    dialog.show();
    QPushButton* ok = Named<QPushButton>(dialog, QStringLiteral("OK"));
    QLineEdit* find = Named<QLineEdit>(dialog, QStringLiteral("Find"));

    // "So(ng" leaves a group open, and the error is placed at position 5, the end of the
    // five-character text.
    QTest::keyClicks(find, QStringLiteral("So(ng"));
    EXPECT_TRUE(dialog.ErrorText().startsWith(QStringLiteral("Invalid regular expression at position 5: ")))
        << dialog.ErrorText().toStdString();
    EXPECT_FALSE(ok->isEnabled());
    // Space on the disabled OK button does nothing, and the dialog stays open.
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClicks(find, QStringLiteral(")"));
    EXPECT_EQ(dialog.ErrorText(), QString());
    EXPECT_TRUE(ok->isEnabled());

    // The pattern has one group, so the two characters backslash and 2 refer to a group that does
    // not exist; the error is placed at position 0, where the reference starts.
    QTest::keyClicks(Named<QLineEdit>(dialog, QStringLiteral("Replace with")), QStringLiteral("\\2"));
    EXPECT_TRUE(dialog.ErrorText().startsWith(QStringLiteral("Invalid replacement at position 0: ")));
    EXPECT_FALSE(ok->isEnabled());
    dialog.UpdatePreview();
    // While the replacement is invalid, the preview holds no rows.
    EXPECT_EQ(dialog.Preview().Rows()->topLevelItemCount(), 0);
}

TEST_F(FieldEditDialogsTest, NumberTracksPreviewsTheOptions)
{
    CNumberTracksDlg dialog(QStringLiteral("3 selected files, ID3v2.x tag"), TagList::V2, {},
                            [&](const NumberingOptions& o) { return CNumberTracks(model, TagList::V2, rows, o).Preview(model); });
    dialog.show();
    // With the default options, start 1 and no padding, the first file's empty ID3v2.x track
    // becomes 1.
    EXPECT_EQ(PreviewRows(dialog.Preview()).first(), QStringLiteral("Song One.mp3|Track|(empty) -> 1"));

    QSpinBox* digits = Named<QSpinBox>(dialog, QStringLiteral("Digits"));
    // selectAll followed by typing replaces the spin box value with 2.
    digits->selectAll();
    QTest::keyClicks(digits, QStringLiteral("2"));
    // A check box in a form row is as wide as the row: click on its box.
    QCheckBox* total = Named<QCheckBox>(dialog, QStringLiteral("Add the &total"));
    // The click lands at x = 4, half-way down, to hit the indicator box itself instead of the
    // empty width of the row.
    QTest::mouseClick(total, Qt::LeftButton, {}, QPoint(4, total->height() / 2));
    // The third file gets 3 padded to two digits and followed by the total of 3, giving "03/03".
    EXPECT_EQ(PreviewRows(dialog.Preview()).last(), QStringLiteral("Other.mp3|Track|(empty) -> 03/03"));
    const NumberingOptions options = dialog.Options();
    EXPECT_EQ(options.start, 1);
    EXPECT_EQ(options.digits, 2);
    EXPECT_TRUE(options.addTotal);
    EXPECT_FALSE(options.perFolder);

    // The ID3v1.1 track is a number alone: no digits, no total.
    CNumberTracksDlg v1(QStringLiteral("3 selected files, ID3v1.1 tag"), TagList::V1, options,
                        [&](const NumberingOptions& o) { return CNumberTracks(model, TagList::V1, rows, o).Preview(model); });
    EXPECT_FALSE(Named<QSpinBox>(v1, QStringLiteral("Digits"))->isEnabled());
    EXPECT_FALSE(Named<QCheckBox>(v1, QStringLiteral("Add the &total"))->isEnabled());
    // The same options give a bare 3 here, shown against the existing ID3v1 track 0.
    EXPECT_EQ(PreviewRows(v1.Preview()).last(), QStringLiteral("Other.mp3|Track|0 -> 3"));
}

}  // namespace
