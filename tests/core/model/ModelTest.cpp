/*
 * Tests the file-list model, error status texts, the errno-to-cause mapping, column texts and sort
 * rules, row search, row removal and path updates, and status-line progress. MakeModel builds each
 * model by calling Clear, then Append for each file, then Link; Names reads a list's current row
 * order back as file names. Each test builds its own model, so no state carries from one test to
 * the next.
 */
#include "model/CErrorStatus.h"
#include "model/CFileListModel.h"
#include "model/CStatusLine.h"
#include "model/FileError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace {

// A model of files given as (folder, name, artist, track) after a scan.
CFileListModel MakeModel(const std::vector<std::tuple<QString, QString, QString, QString>>& files)
{
    CFileListModel model;
    // Clear gets the file count before any Append.
    model.Clear(static_cast<int>(files.size()));
    for (const auto& [folder, name, artist, track] : files) {
        structID3v11 v1;
        v1.artist = artist;
        v1.track = track;
        // A zero noTag makes the ID3v1.1 record count as tagged, so column 9 reads "ID3v1.1 Tag";
        // v2's noTag keeps its default, which the Columns test reads as "No ID3v2.x Tag".
        v1.noTag = 0;
        structID3v2x v2;
        v2.artist = artist;
        v2.track = track;
        // The path record holds the bare name and the full path; the MPEG header and error status
        // stay default-constructed.
        model.Append({name, folder + QLatin1Char('/') + name}, v1, v2, {}, {});
    }
    // Link comes after the last Append and before any row is read through v1Rows or v2Rows.
    model.Link();
    return model;
}

QStringList Names(const CFileListModel& model, TagList list)
{
    QStringList names;
    for (int r = 0; r < model.RowCount(list); ++r)
        names << model.RowPath(list, r).fileName;
    return names;
}

}  // namespace

// "ERROR: " is 7 characters, so requiring more than 12 means each file cause adds its own text.
// The " an unnamed " check rules out the generic wording for every cause from 1 through endOfFile.
TEST(ErrorStatus, TextsForNoErrorErrnoAndFileCause)
{
    CErrorStatus ok;
    EXPECT_EQ(ok.GetText(), QStringLiteral("OK"));

    CErrorStatus os;
    os.osError = ENOENT;
    EXPECT_EQ(os.GetText(), QStringLiteral("ERROR: ") + QString::fromStdString(std::generic_category().message(ENOENT)));

    for (int cause = 1; cause <= static_cast<int>(FileCause::endOfFile); ++cause) {
        CErrorStatus file;
        file.fileCause = cause;
        const QString text = file.GetText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("ERROR: "))) << cause;
        EXPECT_FALSE(text.contains(QStringLiteral("an unnamed "))) << cause;
        EXPECT_GT(text.size(), 12) << cause;
    }
}

TEST(ErrorStatus, ErrnoMapsToFileCauses)
{
    // EDOM has no cause of its own in this table, so it checks the fallback to FileCause::generic.
    const std::pair<int, FileCause> cases[] = {
        {ENOENT, FileCause::fileNotFound}, {EACCES, FileCause::accessDenied},
        {ENOSPC, FileCause::diskFull},     {EMFILE, FileCause::tooManyOpenFiles},
        {EIO, FileCause::hardIO},          {ENOTDIR, FileCause::badPath},
        {EDOM, FileCause::generic},
    };
    for (const auto& [err, cause] : cases)
        EXPECT_EQ(FileError::FromErrno(err).cause(), cause) << err;
}

TEST(Columns, CellTextsOfBothLists)
{
    CFileListModel model = MakeModel({{QStringLiteral("/m"), QStringLiteral("a.mp3"), QStringLiteral("X"), QStringLiteral("3")}});
    // The row vectors hold pointers into the records, so edits made through them change what
    // CellText reads.
    structID3v11& v1 = *model.v1Rows[0];
    structID3v2x& v2 = *model.v2Rows[0];
    // The file size is shown exactly as stored, thousands separator included.
    model.mpegInfo[0].fileSize = QStringLiteral("1,234 bytes");
    v2.noLyrics = 0;

    EXPECT_EQ(CellText(v1, 0), QStringLiteral("a.mp3"));
    EXPECT_EQ(CellText(v1, 8), QStringLiteral("/m/a.mp3"));
    EXPECT_EQ(CellText(v1, 9), QStringLiteral("ID3v1.1 Tag"));
    EXPECT_EQ(CellText(v1, 10), QStringLiteral("1,234 bytes"));
    // In V1, column 22 is the status. Column 23 lies past its 23 columns, so it gives an empty
    // string.
    EXPECT_EQ(CellText(v1, 22), QStringLiteral("OK"));
    EXPECT_EQ(CellText(v1, 23), QString());
    EXPECT_EQ(CellText(v2, 9), QStringLiteral("No ID3v2.x Tag"));
    // V2 has 25 columns: mid(21) returns Emphasis, Lyrics, Picture and Status as columns 21 to 24.
    // A zero noLyrics reads "Yes"; noPicture keeps its default and reads "No".
    EXPECT_EQ(CellText(v2, 22), QStringLiteral("Yes"));
    EXPECT_EQ(CellText(v2, 23), QStringLiteral("No"));
    EXPECT_EQ(CellText(v2, 24), QStringLiteral("OK"));
    EXPECT_EQ(ColumnNames(TagList::V1).size(), 23);
    EXPECT_EQ(ColumnNames(TagList::V2).mid(21), (QStringList {QStringLiteral("Emphasis"), QStringLiteral("Lyrics"),
                                                             QStringLiteral("Picture"), QStringLiteral("Status")}));
    // V1 exports 22 columns by default, one fewer than it shows. V2's default export ends at
    // column 23, Picture.
    EXPECT_EQ(DefaultExportColumns(TagList::V1).size(), 22);
    EXPECT_EQ(DefaultExportColumns(TagList::V2).last(), 23);
}

TEST(Columns, SortRules)
{
    CFileListModel model = MakeModel({
        {QStringLiteral("/b"), QStringLiteral("c.mp3"), QStringLiteral("beta"), QStringLiteral("10")},
        {QStringLiteral("/a"), QStringLiteral("B.mp3"), QStringLiteral("Alpha"), QStringLiteral("9")},
        {QStringLiteral("/a"), QStringLiteral("a.mp3"), QStringLiteral("alpha"), QStringLiteral(" -1x")},
    });
    // The name column ignores letter case, so "B.mp3" sorts between "a.mp3" and "c.mp3".
    model.SortRows(TagList::V1, 0, true);
    EXPECT_EQ(Names(model, TagList::V1), (QStringList {QStringLiteral("a.mp3"), QStringLiteral("B.mp3"), QStringLiteral("c.mp3")}));
    // LeadingNumber turns " -1x" into -1. Ordered as text, "10" would come before "9".
    model.SortRows(TagList::V1, 6, true);  // track as a number: -1 < 9 < 10
    EXPECT_EQ(Names(model, TagList::V1), (QStringList {QStringLiteral("a.mp3"), QStringLiteral("B.mp3"), QStringLiteral("c.mp3")}));
    model.SortRows(TagList::V1, 6, false);
    EXPECT_EQ(Names(model, TagList::V1), (QStringList {QStringLiteral("c.mp3"), QStringLiteral("B.mp3"), QStringLiteral("a.mp3")}));
    // Column 8 orders by folder first: /a/a.mp3, /a/B.mp3, /b/c.mp3.
    model.SortRows(TagList::V2, 8, true);  // folder part, then file name
    EXPECT_EQ(Names(model, TagList::V2), (QStringList {QStringLiteral("a.mp3"), QStringLiteral("B.mp3"), QStringLiteral("c.mp3")}));
    // The two lists keep their own order, and each row still shows one file.
    EXPECT_NE(Names(model, TagList::V1), Names(model, TagList::V2));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(model.v1Rows[r]->path->filePath.endsWith(model.v1Rows[r]->path->fileName), true);
    // Leading blanks and a sign are skipped and digits are read up to the first other character. A
    // text that doesn't start with a number gives 0.
    EXPECT_EQ(LeadingNumber(QStringLiteral("  +42abc")), 42);
    EXPECT_EQ(LeadingNumber(QStringLiteral("x9")), 0);
    // A null row and an unknown column (99) both compare as equal.
    EXPECT_EQ(CompareRows(static_cast<structID3v11*>(nullptr), model.v1Rows[0], 0, true), 0);
    EXPECT_EQ(CompareRows(model.v1Rows[0], model.v1Rows[1], 99, true), 0);
}

// Text columns sort in QString's case-insensitive order, ASCII or not, with
// the texts' difference anywhere: first character, past a shared prefix,
// after non-ASCII text, in length only.
TEST(Columns, TextOrderIsQStringCaseInsensitiveOrder)
{
    const std::vector<std::pair<QString, QString>> pairs = {
        {QStringLiteral("abc"), QStringLiteral("ABD")},
        {QStringLiteral("Zebra"), QStringLiteral("apple")},
        {QStringLiteral("same"), QStringLiteral("SAME")},
        {QStringLiteral("abc"), QStringLiteral("ABCD")},
        {QString(), QStringLiteral("a")},
        {QStringLiteral("[x]"), QStringLiteral("Ax")},
        {QStringLiteral("a_b"), QStringLiteral("A-B")},
        {QStringLiteral("\u00c4rger"), QStringLiteral("arger")},
        {QStringLiteral("caf\u00e9 B"), QStringLiteral("CAF\u00c9 a")},
        {QStringLiteral("stra\u00dfe"), QStringLiteral("STRASSE")},
        {QStringLiteral("\u00e9mile"), QStringLiteral("Emile")},
        {QStringLiteral("x\U0001D11Ea"), QStringLiteral("X\U0001D11EB")},
        {QStringLiteral("\u0391\u03b2"), QStringLiteral("\u03b1\u0392")},
    };
    // QString::compare may return any magnitude, so only its sign is compared.
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (const auto& [a, b] : pairs) {
        structID3v11 ra;
        structID3v11 rb;
        ra.title = a;
        rb.title = b;
        const int expected = sign(QString::compare(a, b, Qt::CaseInsensitive));
        EXPECT_EQ(CompareRows(&ra, &rb, 1, true), expected) << a.toStdString() << " / " << b.toStdString();
        // Swapping the rows must flip the sign, so the comparator stays antisymmetric.
        EXPECT_EQ(CompareRows(&rb, &ra, 1, true), -expected) << b.toStdString() << " / " << a.toStdString();
    }
}

TEST(ListModel, FindRowWholeTextThenPrefixWithWrapAround)
{
    CFileListModel model = MakeModel({
        {QStringLiteral("/a"), QStringLiteral("song.mp3"), {}, {}},
        {QStringLiteral("/b"), QStringLiteral("Song.mp3"), {}, {}},
        {QStringLiteral("/c"), QStringLiteral("song.mp3"), {}, {}},
    });
    // The start row is included in the search. Rows 0 and 2 match the whole text exactly.
    EXPECT_EQ(model.FindRow(TagList::V1, QStringLiteral("song.mp3"), 0, true, false), 0);
    // Row 1's "Song.mp3" is passed over, so whole-text matching respects letter case.
    EXPECT_EQ(model.FindRow(TagList::V1, QStringLiteral("song.mp3"), 1, true, false), 2);
    // The whole full path matches as well. The search starts at row 2, misses, wraps to row 0, and
    // finds row 1.
    EXPECT_EQ(model.FindRow(TagList::V1, QStringLiteral("/b/Song.mp3"), 2, true, false), 1);
    // Here "SO" matches the start of row 1's "Song.mp3" despite the case difference.
    EXPECT_EQ(model.FindRow(TagList::V1, QStringLiteral("SO"), 1, false, true), 1);
    EXPECT_EQ(model.FindRow(TagList::V1, QStringLiteral("none"), 0, true, true), -1);
    // With both flags false, even rows beginning with "song" are not found.
    EXPECT_EQ(model.FindRow(TagList::V1, QStringLiteral("song"), 0, false, false), -1);

    EXPECT_EQ(model.FindRowByPath(TagList::V2, QStringLiteral("/c/song.mp3")), 2);
    EXPECT_EQ(model.FindRowByPath(TagList::V2, QStringLiteral("/b/Song.mp3")), 1);
    EXPECT_EQ(model.FindRowByPath(TagList::V2, QStringLiteral("/d/song.mp3")), -1);
}

TEST(ListModel, RemoveRowAndUpdateRowPath)
{
    CFileListModel model = MakeModel({
        {QStringLiteral("/a"), QStringLiteral("1.mp3"), QStringLiteral("one"), {}},
        {QStringLiteral("/a"), QStringLiteral("2.mp3"), QStringLiteral("two"), {}},
        {QStringLiteral("/a"), QStringLiteral("3.mp3"), QStringLiteral("three"), {}},
    });
    // Descending by name leaves V2 as 3, 2, 1, so 2.mp3 sits at V2 row 1.
    model.SortRows(TagList::V2, 0, false);
    const int v2Row = model.FindRowByPath(TagList::V2, QStringLiteral("/a/2.mp3"));
    // One call takes the file's row out of both lists: row 1 in V1 and the row found in V2.
    model.RemoveRow(1, v2Row);
    EXPECT_EQ(Names(model, TagList::V1), (QStringList {QStringLiteral("1.mp3"), QStringLiteral("3.mp3")}));
    EXPECT_EQ(Names(model, TagList::V2), (QStringList {QStringLiteral("3.mp3"), QStringLiteral("1.mp3")}));
    EXPECT_EQ(model.v1Rows[1]->artist, QStringLiteral("three"));
    EXPECT_EQ(model.fileCount, 3);  // the records stay until the next scan
    // After the removal V1 has only rows 0 and 1, and the pair (2, 0) is rejected with
    // std::invalid_argument.
    EXPECT_THROW(model.RemoveRow(2, 0), std::invalid_argument);

    // V1 row 1 is 3.mp3, which is also V2 row 0, so the new path shows up through both lists.
    model.UpdateRowPath(TagList::V1, 1, QStringLiteral("/b/new.mp3"));
    const int other = model.FindRowByPath(TagList::V2, QStringLiteral("/b/new.mp3"));
    EXPECT_EQ(other, 0);  // both lists share the path record
    EXPECT_EQ(model.RowPath(TagList::V2, other).fileName, QStringLiteral("new.mp3"));
    // An empty path leaves the path record as it was.
    model.UpdateRowPath(TagList::V1, 1, QString());
    EXPECT_EQ(model.RowPath(TagList::V1, 1).filePath, QStringLiteral("/b/new.mp3"));
}

TEST(StatusLine, ProgressTexts)
{
    // The view keeps only the last values it was given, starting from -1 so that each call is
    // seen.
    struct View : StatusView {
        QString status, percent;
        int position = -1, total = -1;
        void ShowStatusText(const QString& t) override { status = t; }
        void ShowPercentText(const QString& t) override { percent = t; }
        void ShowProgress(int p, int n) override { position = p; total = n; }
    } view;
    CStatusLine line(&view);
    // The "&&" in the task text is shown as a single "&" in the status line.
    line.StartProgress(3, QStringLiteral("Tagged using Filename && Directory Format"));
    EXPECT_EQ(view.status, QStringLiteral("Status:"));
    EXPECT_EQ(view.percent, QStringLiteral("0%"));
    line.StepProgress();
    line.StepProgress();
    EXPECT_EQ(view.status, QStringLiteral("Status: Tagged using Filename & Directory Format 2 of 3 Files"));
    // Two of three files is 66.67%, shown as "66%", so the percentage is cut off rather than
    // rounded.
    EXPECT_EQ(view.percent, QStringLiteral("66%"));
    EXPECT_EQ(view.position, 2);
    line.StepProgress();
    EXPECT_EQ(view.status, QStringLiteral("Status: Tagged using Filename & Directory Format 3 of 3 Files"));
    // After the last file the percent text is cleared and the position goes back to 0, while the
    // total stays 3.
    EXPECT_EQ(view.percent, QString());
    EXPECT_EQ(view.position, 0);
    EXPECT_EQ(view.total, 3);
}
