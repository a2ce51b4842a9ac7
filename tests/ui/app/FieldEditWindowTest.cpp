// Tools > Replace... and Tools > Number Tracks... through the window, on
// real files: the dialog is told of the selected files and previews them,
// OK runs the command over them, and the lists show what is on disk.

#include "ui/WindowFixture.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"

#include "lists/CListDlg.h"

#include <QAction>

#include <gtest/gtest.h>

using fixture::WindowFixture;

namespace {

constexpr int kTitle = 1;
constexpr int kTrack = 6;
constexpr int kV1Status = 22;

// A window on three files a, b, c with ID3v1.1 titles "one", "two", "three"
// and ID3v2.x tags holding the same title.
class FieldEditWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::pair<const char*, const char*> files[] = {{"a.mp3", "one"}, {"b.mp3", "two"}, {"c.mp3", "three"}};
        for (const auto& [name, title] : files) {
            fixture::Id3v1Fields v1;
            v1.title = title;
            v1.track = 0;
            const QByteArray v2 = fixture::Id3v2Builder(3).Text("TIT2", QString::fromLatin1(title)).Build();
            w.AddMp3(QString::fromLatin1(name), {v1, v2});
        }
        w.Start();
        w.Refresh();
        ASSERT_EQ(w.RowCount(TagList::V1), 3);
    }

    // The menu item, as a click on it or its accessibility action runs it.
    void TriggerMenuItem(const QString& text)
    {
        for (QAction* action : w.Window().actions()) {
            if (action->text().startsWith(text)) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }

    QStringList Column(TagList list, int column) const
    {
        QStringList texts;
        for (int row = 0; row < w.RowCount(list); ++row)
            texts.append(w.Cell(list, row, column));
        return texts;
    }

    WindowFixture w;
};

TEST_F(FieldEditWindowTest, ReplaceInTheSelectedFilesOfTheCurrentTab)
{
    w.SelectRows(TagList::V1, {0, 2});
    w.dialogs.replace = ReplaceRequest{EditorField::title, {QStringLiteral("E"), QStringLiteral("3")}};

    w.Press(Qt::Key_H, Qt::ControlModifier);

    EXPECT_EQ(w.dialogs.filesShown, 2);
    ASSERT_EQ(w.dialogs.preview.lines.size(), 2);
    EXPECT_EQ(w.dialogs.preview.lines[1].Change(), QStringLiteral("three -> thr33"));
    EXPECT_EQ(Column(TagList::V1, kTitle), QStringList({QStringLiteral("on3"), QStringLiteral("two"), QStringLiteral("thr33")}));
    EXPECT_EQ(Column(TagList::V2, kTitle), QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    EXPECT_EQ(w.Cell(TagList::V1, 0, kV1Status), QStringLiteral("OK"));
    EXPECT_EQ(w.Window().StatusLine().StatusText(), QStringLiteral("Status: Replaced 2 of 2 Files"));

    // On the ID3v2.x tab the ID3v2.x tag; the dialog opens with the last request.
    w.Press(Qt::Key_2, Qt::ControlModifier);
    w.SelectRows(TagList::V2, {1});
    w.dialogs.replace = ReplaceRequest{std::nullopt, {QStringLiteral("(w)(o)"), QStringLiteral("\\2\\1"), true}};
    TriggerMenuItem(QStringLiteral("&Replace..."));
    EXPECT_EQ(w.dialogs.replaceShown.text.find, QStringLiteral("E"));
    EXPECT_EQ(Column(TagList::V2, kTitle), QStringList({QStringLiteral("one"), QStringLiteral("tow"), QStringLiteral("three")}));
    EXPECT_EQ(w.Cell(TagList::V1, 1, kTitle), QStringLiteral("two"));
}

TEST_F(FieldEditWindowTest, CancelOrNoSelectionChangesNothing)
{
    const QByteArray before = fixture::ReadFile(w.Path(QStringLiteral("a.mp3")));
    w.SelectRows(TagList::V1, {0});
    w.dialogs.replace.reset();
    w.Press(Qt::Key_H, Qt::ControlModifier);
    w.dialogs.numbering.reset();
    TriggerMenuItem(QStringLiteral("N&umber Tracks..."));
    EXPECT_EQ(w.dialogs.filesShown, 1);
    EXPECT_EQ(fixture::ReadFile(w.Path(QStringLiteral("a.mp3"))), before);

    w.SelectRows(TagList::V1, {});
    w.dialogs.filesShown = 0;
    w.dialogs.replace = ReplaceRequest{EditorField::title, {QStringLiteral("o"), QStringLiteral("0")}};
    w.Press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(w.dialogs.filesShown, 0);
    EXPECT_EQ(w.notifier.messages, QStringList{QStringLiteral("No items were selected!\n")});
    EXPECT_EQ(fixture::ReadFile(w.Path(QStringLiteral("a.mp3"))), before);
}

TEST_F(FieldEditWindowTest, NumberTracksInTheListOrder)
{
    // Sorted by title descending: two, three, one.
    w.List(TagList::V2).SetSort(kTitle, false);
    w.List(TagList::V2).SortRows();
    w.Press(Qt::Key_2, Qt::ControlModifier);
    w.SelectRows(TagList::V2, {0, 1, 2});
    w.dialogs.numbering = NumberingOptions{.digits = 2, .addTotal = true};

    TriggerMenuItem(QStringLiteral("N&umber Tracks..."));

    EXPECT_EQ(w.dialogs.preview.Summary(), QStringLiteral("3 files change"));
    EXPECT_EQ(Column(TagList::V2, kTitle), QStringList({QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("one")}));
    EXPECT_EQ(Column(TagList::V2, kTrack), QStringList({QStringLiteral("01/03"), QStringLiteral("02/03"), QStringLiteral("03/03")}));
    EXPECT_EQ(w.Window().StatusLine().StatusText(), QStringLiteral("Status: Numbered Tracks 3 of 3 Files"));

    // The ID3v1.1 track byte: numbers past 255 fail their file.
    w.Press(Qt::Key_1, Qt::ControlModifier);
    w.SelectRows(TagList::V1, {0, 1, 2});
    w.dialogs.numbering = NumberingOptions{.start = 254};
    TriggerMenuItem(QStringLiteral("N&umber Tracks..."));
    EXPECT_EQ(Column(TagList::V1, kTrack), QStringList({QStringLiteral("254"), QStringLiteral("255"), QStringLiteral("0")}));
    EXPECT_TRUE(w.Cell(TagList::V1, 2, kV1Status).startsWith(QStringLiteral("ERROR: The ID3v1.1 track")));
}

}  // namespace
