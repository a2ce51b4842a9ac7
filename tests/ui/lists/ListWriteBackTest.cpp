/*
 * Tests that edits in an editor page reach the file when the user leaves the edited row or sorts,
 * on the ID3v1.1 list and on the ID3v2 and lyrics tabs of the ID3v2.x list. ReadBack parses a file
 * again so checks see what is on disk, and Type replaces a field's text as a user would. An
 * unchanged page, edits made before any row was loaded, or a refused value leave the file's bytes
 * as they were.
 */
#include "ui/lists/ListTestSupport.h"

#include "tags/ID3v2Lyrics.h"

#include <QLineEdit>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace listtest;

namespace {

struct FileTags {
    structID3v11 v1;
    structID3v2x v2;
};

FileTags ReadBack(const QString& path)
{
    FileTags tags;
    structszMpgHeader mpeg;
    CErrorStatus status;
    // The MPEG header and status filled by the read are discarded; only the two tag records are
    // returned.
    CDirectoryScan::ReadFile(path, mpeg, tags.v1, tags.v2, status);
    return tags;
}

void Type(const CTagPage& page, EditorField field, const QString& text)
{
    QWidget* control = page.FieldControl(field);
    // Selecting first makes typed text replace a line edit's contents; other controls receive the
    // keys as they are.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    QTest::keyClicks(control, text);
}

// The files listed by the fixture, as loaded: clicking a row after the load
// is the user's first click.
class ListWriteBack : public ::testing::Test {
protected:
    ListFixture f;
    // a and c are declared after f, so they are initialised after it and f.Path already has its
    // folder.
    QString a = f.Path(QStringLiteral("a.mp3"));
    QString c = f.Path(QStringLiteral("c.mp3"));
};

}  // namespace

TEST_F(ListWriteBack, LeavingAnEditedRowWritesTheCheckedFieldsToThatFileFirst)
{
    f.Click(*f.v1, f.Row(*f.v1, QStringLiteral("a.mp3")));
    // Clicking the Album check box leaves that field out of the write.
    QTest::mouseClick(f.v1Page->FieldCheck(EditorField::album), Qt::LeftButton);  // Album out
    Type(*f.v1Page, EditorField::title, QStringLiteral("Edited"));
    Type(*f.v1Page, EditorField::year, QStringLiteral("1977"));
    const QByteArray cBefore = fixture::ReadFile(c);

    // Clicking c.mp3 writes a.mp3's edits before c.mp3 is loaded, and c.mp3's bytes must not
    // change.
    f.Click(*f.v1, f.Row(*f.v1, QStringLiteral("c.mp3")));

    const FileTags tags = ReadBack(a);
    EXPECT_EQ(tags.v1.title, QStringLiteral("Edited"));
    EXPECT_EQ(tags.v1.year, QStringLiteral("1977"));
    EXPECT_EQ(tags.v1.artist, QStringLiteral("Artist"));
    EXPECT_EQ(tags.v1.genre, QStringLiteral("Rock"));
    EXPECT_EQ(tags.v2.title, QStringLiteral("Zebra 2"));  // the other tag is untouched
    EXPECT_EQ(fixture::ReadFile(c), cBefore);
    // The rows show what the file now holds, and the other list was told.
    EXPECT_EQ(f.host.model.v1Rows[f.Row(*f.v1, QStringLiteral("a.mp3"))]->title, QStringLiteral("Edited"));
    EXPECT_EQ(f.host.changedRows.size(), 1);
    // The editor shows the row clicked.
    EXPECT_EQ(f.v1Page->Values()[EditorField::title].text, QStringLiteral("Xerus"));
}

TEST_F(ListWriteBack, AnUnchangedPageWritesNothing)
{
    f.Click(*f.v1, 0);
    const QByteArray before = fixture::ReadFile(a);
    f.Click(*f.v1, 2);
    f.Click(*f.v1, 0);
    EXPECT_EQ(fixture::ReadFile(a), before);
    EXPECT_TRUE(f.host.changedRows.isEmpty());
}

TEST_F(ListWriteBack, EditsBeforeTheFirstClickAfterALoadWriteNothing)
{
    // Text typed into a cleared page belongs to no row, so the first click drops "Stray" and loads
    // Zebra.
    f.v1Page->ClearFields();  // what the window does after a load
    Type(*f.v1Page, EditorField::title, QStringLiteral("Stray"));
    const QByteArray before = fixture::ReadFile(a);
    f.Click(*f.v1, 0);
    EXPECT_EQ(fixture::ReadFile(a), before);
    EXPECT_EQ(f.v1Page->Values()[EditorField::title].text, QStringLiteral("Zebra"));
}

TEST_F(ListWriteBack, ARefusedTrackShowsTheMessageAndWritesNothing)
{
    f.Click(*f.v1, 0);
    // 300 is outside the range named in the message, so leaving the row shows that message once
    // and writes nothing.
    Type(*f.v1Page, EditorField::track, QStringLiteral("300"));
    const QByteArray before = fixture::ReadFile(a);
    f.Click(*f.v1, 2);
    EXPECT_EQ(fixture::ReadFile(a), before);
    EXPECT_EQ(f.host.notifier.messages, QStringList{QStringLiteral("Please enter an integer between 0 and 255.")});
}

TEST_F(ListWriteBack, SortingWritesPendingEditsBeforeReloadingTheEditor)
{
    f.Click(*f.v1, 0);
    Type(*f.v1Page, EditorField::title, QStringLiteral("Aardvark"));
    // The header click writes "Aardvark" first, then sorts with a.mp3 still current, and the
    // editor reloaded from the file shows the written title.
    f.ClickHeader(*f.v1, 1);
    EXPECT_EQ(ReadBack(a).v1.title, QStringLiteral("Aardvark"));
    EXPECT_EQ(f.Name(*f.v1, f.v1->currentRow()), QStringLiteral("a.mp3"));
    EXPECT_EQ(f.v1Page->Values()[EditorField::title].text, QStringLiteral("Aardvark"));
}

TEST_F(ListWriteBack, Id3v2TabWritesTheId3v2FieldsAndRefreshesBothLists)
{
    // setShownEditor(1) makes the ID3v2.x list feed the ID3v2 page in this test rather than the
    // lyrics page.
    f.v2->setShownEditor(1);
    f.Click(*f.v2, f.Row(*f.v2, QStringLiteral("a.mp3")));
    Type(*f.v2Page, EditorField::title, QStringLiteral("Neue"));
    Type(*f.v2Page, EditorField::genre, QStringLiteral("Typed Genre"));
    f.Click(*f.v2, f.Row(*f.v2, QStringLiteral("c.mp3")));

    const FileTags tags = ReadBack(a);
    EXPECT_EQ(tags.v2.title, QStringLiteral("Neue"));
    EXPECT_EQ(tags.v2.genre, QStringLiteral("Typed Genre"));
    EXPECT_EQ(tags.v1.title, QStringLiteral("Zebra"));
    const int row = f.Row(*f.v2, QStringLiteral("a.mp3"));
    EXPECT_EQ(f.host.model.v2Rows[row]->title, QStringLiteral("Neue"));
    EXPECT_EQ(f.host.model.v1Rows[f.Row(*f.v1, QStringLiteral("a.mp3"))]->mpeg->fileSize,
              f.host.model.v2Rows[row]->mpeg->fileSize);
    EXPECT_EQ(f.host.changedRows, (QList<std::pair<TagList, int>>{{TagList::V2, row}}));
}

TEST_F(ListWriteBack, LyricsTabWritesTypedLyricsTrimmedAndAnEmptyBoxRemovesThem)
{
    f.v2->setShownEditor(2);
    f.Click(*f.v2, 0);
    EXPECT_EQ(f.lyrics->Text(), QString());
    QTest::keyClicks(f.lyrics->TextBox(), QStringLiteral("La la la"));
    QTest::keyClick(f.lyrics->TextBox(), Qt::Key_Return);
    // The box now holds "La la la", a newline and two spaces; the written lyrics are trimmed to
    // "La la la".
    QTest::keyClicks(f.lyrics->TextBox(), QStringLiteral("  "));
    f.Click(*f.v2, 2);
    EXPECT_EQ(ReadID3v2Lyrics(a), QStringLiteral("La la la"));
    EXPECT_EQ(f.host.model.v2Rows[0]->noLyrics, 0);
    EXPECT_EQ(f.v2->View()->model()->index(0, 22).data().toString(), QStringLiteral("Yes"));
    EXPECT_EQ(ReadID3v2Lyrics(c), QString());

    f.Click(*f.v2, 0);
    EXPECT_EQ(f.lyrics->Text(), QStringLiteral("La la la"));
    f.lyrics->TextBox()->selectAll();
    // Deleting all text leaves an empty box, and leaving the row removes the lyrics, so noLyrics
    // returns to 1.
    QTest::keyClick(f.lyrics->TextBox(), Qt::Key_Delete);
    f.Click(*f.v2, 1);
    EXPECT_EQ(ReadID3v2Lyrics(a), QString());
    EXPECT_EQ(f.host.model.v2Rows[0]->noLyrics, 1);
}

TEST_F(ListWriteBack, AFileThatCannotBeWrittenShowsWhyInItsStatus)
{
    f.Click(*f.v1, 0);
    Type(*f.v1Page, EditorField::title, QStringLiteral("Lost"));
    // The file vanishes between the edit and the click, so the write fails: row 0's status shows
    // an ERROR text, the file is not recreated, and the move to row 2 still happens.
    QFile::remove(a);
    f.Click(*f.v1, 2);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(f.v1->View()->model()->index(0, 22).data().toString().startsWith(QStringLiteral("ERROR: ")));
    EXPECT_EQ(f.v1->currentRow(), 2);
}
