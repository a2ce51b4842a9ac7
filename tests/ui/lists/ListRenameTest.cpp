/*
 * Covers renaming a file by editing the first cell of a list in place: the file on disk is moved,
 * both lists show the new name and path, the status cell reports OK or an ERROR text, and the host
 * is told which row changed. RenameInPlace drives the real item editor, and Status reads the last
 * column of a row. Refused names and a held ready flag must leave the folder as it was.
 */
#include "ui/lists/ListTestSupport.h"

#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace listtest;

namespace {

// Edits the "FileName" cell of `row` in place and confirms with Enter.
void RenameInPlace(CListDlg& list, int row, const QString& name)
{
    QTableView* view = list.View();
    // Opens the item editor on column 0; the QLineEdit found under the viewport is taken as that
    // editor, and the test stops if none appeared.
    view->edit(view->model()->index(row, 0));
    QLineEdit* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view commits an edit from its event queue
}

QString Status(CListDlg& list, int row)
{
    return list.View()->model()->index(row, ColumnCount(list.List()) - 1).data().toString();
}

}  // namespace

TEST(ListRename, EditingTheFileNameRenamesTheFileAndBothListsShowIt)
{
    ListFixture f;
    const QByteArray content = fixture::ReadFile(f.Path(QStringLiteral("a.mp3")));
    f.Click(*f.v1, 0);
    RenameInPlace(*f.v1, 0, QStringLiteral("Renamed Song.mp3"));

    const QString newPath = f.Path(QStringLiteral("Renamed Song.mp3"));
    EXPECT_FALSE(QFile::exists(f.Path(QStringLiteral("a.mp3"))));
    EXPECT_EQ(fixture::ReadFile(newPath), content);
    EXPECT_EQ(f.v1->View()->model()->index(0, 0).data().toString(), QStringLiteral("Renamed Song.mp3"));
    // Column 8 now reads as the renamed file's full path.
    EXPECT_EQ(f.v1->View()->model()->index(0, 8).data().toString(), newPath);
    EXPECT_EQ(f.v1->pathBoxText(), newPath);
    EXPECT_EQ(f.v2->FindRow(newPath, 0, true, false), f.Row(*f.v2, QStringLiteral("Renamed Song.mp3")));
    EXPECT_EQ(Status(*f.v1, 0), QStringLiteral("OK"));
    EXPECT_EQ(f.host.changedRows, (QList<std::pair<TagList, int>>{{TagList::V1, 0}}));
    EXPECT_TRUE(f.host.ready.IsReady());
}

TEST(ListRename, ANameWithoutExtensionStaysWithoutOne)
{
    ListFixture f;
    RenameInPlace(*f.v2, 2, QStringLiteral("plain"));
    EXPECT_TRUE(QFile::exists(f.Path(QStringLiteral("plain"))));
    EXPECT_FALSE(QFile::exists(f.Path(QStringLiteral("c.mp3"))));
}

TEST(ListRename, RefusedNamesLeaveFileAndLabelAndShowTheReason)
{
    struct Case {
        const char* name;
        QString typed;
    };
    // Each case gets a fresh fixture, so one refused rename leaves no state for the next, and the
    // folder must still hold exactly its three files.
    const Case cases[] = {
        {"existing file", QStringLiteral("b.mp3")},
        {"parent folder", QStringLiteral("../a.mp3")},
        {"sub folder", QStringLiteral("x/a.mp3")},
        {"dot dot", QStringLiteral("..")},
    };
    for (const Case& c : cases) {
        ListFixture f;
        const QByteArray a = fixture::ReadFile(f.Path(QStringLiteral("a.mp3")));
        const QByteArray b = fixture::ReadFile(f.Path(QStringLiteral("b.mp3")));
        RenameInPlace(*f.v1, 0, c.typed);
        EXPECT_EQ(fixture::ReadFile(f.Path(QStringLiteral("a.mp3"))), a) << c.name;
        EXPECT_EQ(fixture::ReadFile(f.Path(QStringLiteral("b.mp3"))), b) << c.name;
        EXPECT_EQ(f.v1->View()->model()->index(0, 0).data().toString(), QStringLiteral("a.mp3")) << c.name;
        EXPECT_TRUE(Status(*f.v1, 0).startsWith(QStringLiteral("ERROR: "))) << c.name;
        EXPECT_EQ(f.folder.Names().size(), 3) << c.name;
    }
}

TEST(ListRename, NothingIsRenamedWhileAnotherCommandRuns)
{
    ListFixture f;
    // The guard holds the ready flag for the rest of the test, so the rename is dropped and
    // neither name changes.
    CReadyGuard busy(f.host.ready);
    RenameInPlace(*f.v1, 0, QStringLiteral("z.mp3"));
    EXPECT_TRUE(QFile::exists(f.Path(QStringLiteral("a.mp3"))));
    EXPECT_FALSE(QFile::exists(f.Path(QStringLiteral("z.mp3"))));
}
