/*
 * Checks how a list follows changes to the shared file model: a full rescan between BeginReset and
 * EndReset, re-reading one row from its file, and direct edits of a row's name or path. Each test
 * builds a fresh ListFixture over three scanned files, so the rows start as a.mp3, b.mp3 and
 * c.mp3.
 */
#include "ui/lists/ListTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace listtest;

TEST(ListModelChanges, AReloadForgetsTheCurrentRowAndShowsTheNewFiles)
{
    ListFixture f;
    f.Click(*f.v1, 1);
    ASSERT_EQ(f.v1->currentRow(), 1);

    // The rescan runs between BeginReset and EndReset, and b.mp3 is deleted first, so two files
    // remain and c.mp3 moves from row 2 to row 1.
    f.v1->BeginReset();
    QFile::remove(f.Path(QStringLiteral("b.mp3")));
    CStatusLine status;
    CDirectoryScan(f.host.model, status, false).Run(QFileInfo(f.Path(QStringLiteral("a.mp3"))).path());
    f.v1->EndReset();

    EXPECT_EQ(f.v1->View()->model()->rowCount(), 2);
    EXPECT_EQ(f.v1->currentRow(), -1);
    EXPECT_EQ(f.v1->pathBoxText(), QString());
    EXPECT_TRUE(f.v1->Selection().Rows().isEmpty());
    EXPECT_TRUE(f.v1->trackSelection());
    EXPECT_EQ(f.v1->View()->model()->index(1, 0).data().toString(), QStringLiteral("c.mp3"));
}

TEST(ListModelChanges, RefreshRowFromFileShowsWhatTheFileNowHolds)
{
    ListFixture f;
    const int c = f.Row(*f.v1, QStringLiteral("c.mp3"));
    fixture::WriteFile(f.Path(QStringLiteral("c.mp3")), Mp3({QStringLiteral("c.mp3"), "Changed", QStringLiteral("V2")}));
    f.v1->RefreshRowFromFile(c);
    EXPECT_EQ(f.v1->View()->model()->index(c, 1).data().toString(), QStringLiteral("Changed"));
}

TEST(ListModelChanges, SetRowTextChangesNameOrPathAndRejectsRowsOutsideTheList)
{
    ListFixture f;
    f.Click(*f.v2, 0);
    f.v2->SetRowText(0, kFilePathColumn, QStringLiteral("/elsewhere/x.mp3"));
    f.v2->SetRowText(0, kFileNameColumn, QStringLiteral("x.mp3"));
    EXPECT_EQ(f.v2->pathBoxText(), QStringLiteral("/elsewhere/x.mp3"));
    EXPECT_EQ(f.v2->View()->model()->index(0, 0).data().toString(), QStringLiteral("x.mp3"));
    // Both lists link the same path record.
    EXPECT_EQ(f.v1->FindRow(QStringLiteral("/elsewhere/x.mp3"), 0, true, false), 0);
    // With three rows only 0 to 2 are valid, so both 3 and -1 throw.
    EXPECT_THROW(f.v2->SetRowText(3, kFileNameColumn, QStringLiteral("y")), std::invalid_argument);
    EXPECT_THROW(f.v2->SetRowText(-1, kFileNameColumn, QStringLiteral("y")), std::invalid_argument);
}
