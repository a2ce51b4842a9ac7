/*
 * Tests the export writer, which turns chosen rows and columns of a tag list into tab-separated
 * text with each field in double quotes and each line ended by CR LF. It writes that text as UTF-8
 * to a .txt file. The fixture gives all three files the same fixed MPEG header texts, so every
 * column has a known value. Cases cover splitting the text into pieces, the columns of each list,
 * quoting, encoding, row order, rows and columns out of range, the file-name rule, replacing and
 * failed writes, and parsing a typed column list.
 */
#include "ops/CExportWriter.h"

#include "OpsTestSupport.h"
#include "fixtures/FixtureFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace opstest;

namespace {

class ExportWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        FillModel(model, dir.path(), kThreeFiles, false);
        // Every header field gets the same text for all three files, so the expected export lines
        // below can be written out in full.
        for (structszMpgHeader& m : model.mpegInfo) {
            m.fileSize = QStringLiteral("1,234 bytes");
            m.headerPosition = QStringLiteral("0 bytes");
            m.length = QStringLiteral("00:07");
            m.mpegVersion = QStringLiteral("MPEG 1.0 Layer 3");
            m.bitrate = QStringLiteral("128 kbps");
            m.frames = QStringLiteral("300");
            m.frequency = QStringLiteral("44100 Hz");
            m.mode = QStringLiteral("Stereo");
            m.crc = QStringLiteral("No");
            m.copyright = QStringLiteral("No");
            m.original = QStringLiteral("Yes");
            m.emphasis = QStringLiteral("None");
        }
    }

    QString Out(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    // Export writes to the path and reports problems through the notifier; BuildText and WriteText
    // produce the text without a file.
    CExportWriter::Result Export(TagList list, const QList<int>& rows, const QList<int>& columns, const QString& path)
    {
        return CExportWriter::Export(model, list, rows, columns, path, notifier);
    }

    QTemporaryDir dir;
    CFileListModel model;
    RecordingNotifier notifier;
};

}  // namespace

// The text goes out in pieces of whole lines that together are the text.
TEST_F(ExportWriterTest, TextGoesOutInPiecesOfWholeLines)
{
    // 20000 two-byte UTF-8 characters per title make the text long enough that it comes out in
    // more than one piece.
    for (structID3v2x& v2 : model.v2Tags)
        v2.title = QString(20000, u'\u00e9');
    QList<QByteArray> pieces;
    CExportWriter::WriteText(model, TagList::V2, {0, 1, 2}, {0, 1, 24},
                             [&](const QByteArray& piece) { pieces.append(piece); });
    EXPECT_GT(pieces.size(), 1);
    for (const QByteArray& piece : pieces)
        EXPECT_TRUE(piece.endsWith("\r\n"));
    EXPECT_EQ(pieces.join(), CExportWriter::BuildText(model, TagList::V2, {0, 1, 2}, {0, 1, 24}));
    // Four line ends: one header line and three rows.
    EXPECT_EQ(pieces.join().count("\r\n"), 4);
}

TEST_F(ExportWriterTest, TitleAndTrackOfOneRowGiveTwoQuotedLines)
{
    const QString path = Out(QStringLiteral("list.txt"));
    // Columns 1 and 6 are Title and Track; row 1 is b, titled Yak, with track 2.
    EXPECT_EQ(Export(TagList::V1, {1}, {1, 6}, path), CExportWriter::Result::Written);
    EXPECT_EQ(fixture::ReadFile(path), QByteArray("\"Title\"\t\"Track\"\r\n\"Yak\"\t\"2\"\r\n"));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(ExportWriterTest, DefaultColumnsOfTwoRows)
{
    const QString path = Out(QStringLiteral("list.txt"));
    // The default ID3v1.1 columns come out in the header order spelled out below.
    EXPECT_EQ(Export(TagList::V1, {0, 2}, DefaultExportColumns(TagList::V1), path), CExportWriter::Result::Written);
    const QByteArray dirBytes = dir.path().toUtf8();
    // Empty tags are written as a pair of quotes, and FilePath holds the full path built from the
    // folder.
    const QByteArray expected =
        "\"FileName\"\t\"Title\"\t\"Artist\"\t\"Album\"\t\"Year\"\t\"Comment\"\t\"Track\"\t\"Genre\"\t"
        "\"FilePath\"\t\"TagInfo\"\t\"FileSize\"\t\"HeaderPosition\"\t\"Length\"\t\"MPEGVersion\"\t"
        "\"Bitrate\"\t\"Frequency\"\t\"Mode\"\t\"Frames\"\t\"CRC\"\t\"Copyright\"\t\"Original\"\t\"Emphasis\"\r\n"
        "\"a.mp3\"\t\"Zebra\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"1\"\t\"Other\"\t\"" + dirBytes + "/a.mp3\"\t"
        "\"ID3v1.1 Tag\"\t\"1,234 bytes\"\t\"0 bytes\"\t\"00:07\"\t\"MPEG 1.0 Layer 3\"\t\"128 kbps\"\t"
        "\"44100 Hz\"\t\"Stereo\"\t\"300\"\t\"No\"\t\"No\"\t\"Yes\"\t\"None\"\r\n"
        "\"c.mp3\"\t\"Xerus\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"3\"\t\"Other\"\t\"" + dirBytes + "/c.mp3\"\t"
        "\"ID3v1.1 Tag\"\t\"1,234 bytes\"\t\"0 bytes\"\t\"00:07\"\t\"MPEG 1.0 Layer 3\"\t\"128 kbps\"\t"
        "\"44100 Hz\"\t\"Stereo\"\t\"300\"\t\"No\"\t\"No\"\t\"Yes\"\t\"None\"\r\n";
    EXPECT_EQ(fixture::ReadFile(path), expected);
}

TEST_F(ExportWriterTest, TheIdv2ListExportsItsOwnColumns)
{
    structID3v2x& v2 = *model.v2Rows[0];
    // A noLyrics of 0 is exported as Lyrics "Yes".
    v2.noLyrics = 0;
    // A nonzero OS error makes the Status column an ERROR text, which is exported as it is.
    model.statuses[0].osError = 2;
    // In the ID3v2.x list, columns 0, 9, 22, 23 and 24 are FileName, TagInfo, Lyrics, Picture and
    // Status.
    const QByteArray text = CExportWriter::BuildText(model, TagList::V2, {0}, {0, 9, 22, 23, 24});
    EXPECT_EQ(text, "\"FileName\"\t\"TagInfo\"\t\"Lyrics\"\t\"Picture\"\t\"Status\"\r\n"
                    "\"a.mp3\"\t\"ID3v2.x Tag\"\t\"Yes\"\t\"No\"\t\"" + model.statuses[0].GetText().toUtf8() + "\"\r\n");
    EXPECT_TRUE(model.statuses[0].GetText().startsWith(QStringLiteral("ERROR: ")));
}

TEST_F(ExportWriterTest, QuotesTabsAndLineBreaksAreWrittenAsTheyAre)
{
    structID3v2x& v2 = *model.v2Rows[0];
    v2.title = QStringLiteral("Say \"Hi\"\tnow");
    v2.comment = QStringLiteral("line one\r\nline two");
    const QByteArray text = CExportWriter::BuildText(model, TagList::V2, {0}, {1, 5});
    // Nothing is escaped: each field is wrapped in quotes with its content unchanged.
    EXPECT_EQ(text, "\"Title\"\t\"Comment\"\r\n\"Say \"Hi\"\tnow\"\t\"line one\r\nline two\"\r\n");
}

TEST_F(ExportWriterTest, TextIsUtf8WithoutByteOrderMark)
{
    model.v1Rows[0]->title = QStringLiteral("Café Ørsted");
    const QString path = Out(QStringLiteral("list.txt"));
    ASSERT_EQ(Export(TagList::V1, {0}, {1}, path), CExportWriter::Result::Written);
    // é and Ø come out as two UTF-8 bytes each, and the file starts directly with the quote, with
    // no byte order mark.
    EXPECT_EQ(fixture::ReadFile(path), QByteArray("\"Title\"\r\n\"Caf\xc3\xa9 \xc3\x98rsted\"\r\n"));
}

TEST_F(ExportWriterTest, RowsComeInListOrderNotSelectionOrFileOrder)
{
    model.SortRows(TagList::V1, 1, true);  // by title: Xerus (c), Yak (b), Zebra (a)
    // {2, 0, 1, 0, 7, -1} gives rows 0, 1, 2: they are put in list order, the duplicate is dropped
    // and the out-of-range 7 and -1 are ignored.
    const QByteArray text = CExportWriter::BuildText(model, TagList::V1, {2, 0, 1, 0, 7, -1}, {0});
    EXPECT_EQ(text, "\"FileName\"\r\n\"c.mp3\"\r\n\"b.mp3\"\r\n\"a.mp3\"\r\n");
}

TEST_F(ExportWriterTest, ColumnsOutsideTheListAreSkipped)
{
    // 99 and -1 are outside both lists and 23 belongs only to the ID3v2.x list, so only 1 and 6
    // remain.
    EXPECT_EQ(CExportWriter::BuildText(model, TagList::V1, {0}, {1, 99, -1, 23, 6}),
              CExportWriter::BuildText(model, TagList::V1, {0}, {1, 6}));
    // ValidColumns keeps the given order, 24 before 23, and drops 25.
    EXPECT_EQ(CExportWriter::ValidColumns(TagList::V2, {24, 25, 23}), QList<int>({24, 23}));
}

TEST_F(ExportWriterTest, OnlyATxtNameIsWritten)
{
    const struct {
        const char* name;
        bool written;
    } cases[] = {
        {"list.txt", true}, {"LIST.TXT", true}, {"list.Txt", true},
        {"list.csv", false}, {"list.txt.bak", false}, {"list", false}, {"listtxt", false},
    };
    // The .txt check ignores case and looks only at the last suffix.
    for (const auto& c : cases) {
        const QString path = Out(QString::fromLatin1(c.name));
        const auto result = Export(TagList::V1, {0}, {0}, path);
        EXPECT_EQ(result == CExportWriter::Result::Written, c.written) << c.name;
        // A refused name leaves no file behind and, like a written one, shows no message.
        EXPECT_EQ(QFile::exists(path), c.written) << c.name;
        EXPECT_EQ(CExportWriter::IsExportFileName(path), c.written) << c.name;
    }
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(ExportWriterTest, NoSelectedRowShowsTheMessageAndWritesNothing)
{
    const QString path = Out(QStringLiteral("old.txt"));
    fixture::WriteFile(path, "old export");
    // An empty row list and one holding only an out-of-range row both count as no selection, and
    // the old file is left as it was.
    EXPECT_EQ(Export(TagList::V1, {}, {0}, path), CExportWriter::Result::NoSelection);
    EXPECT_EQ(Export(TagList::V1, {5}, {0}, path), CExportWriter::Result::NoSelection);
    EXPECT_EQ(notifier.messages, QStringList(2, QStringLiteral("No items were selected!\n")));
    EXPECT_EQ(fixture::ReadFile(path), QByteArray("old export"));
}

TEST_F(ExportWriterTest, EmptyColumnListEndsSilently)
{
    const QString path = Out(QStringLiteral("list.txt"));
    // No valid column gives NoColumns with no file and no message, unlike the no-selection case.
    EXPECT_EQ(Export(TagList::V1, {0}, {}, path), CExportWriter::Result::NoColumns);
    EXPECT_EQ(Export(TagList::V1, {0}, {40}, path), CExportWriter::Result::NoColumns);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(ExportWriterTest, ReplacesAnOldFileWhole)
{
    const QString path = Out(QStringLiteral("list.txt"));
    // None of the 4000 old bytes may remain after the shorter new text, so the file is replaced
    // whole, not overwritten in place.
    fixture::WriteFile(path, QByteArray(4000, 'x'));
    ASSERT_EQ(Export(TagList::V1, {0}, {6}, path), CExportWriter::Result::Written);
    EXPECT_EQ(fixture::ReadFile(path), QByteArray("\"Track\"\r\n\"1\"\r\n"));
}

TEST_F(ExportWriterTest, AFileThatCannotBeCreatedIsReported)
{
    const QString path = Out(QStringLiteral("no such folder/list.txt"));
    // The single message names the path that failed, and no file is left at that path.
    EXPECT_EQ(Export(TagList::V1, {0}, {0}, path), CExportWriter::Result::WriteFailed);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].contains(path)) << notifier.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ExportColumnList, NamesAndIndicesAsAUserTypesThem)
{
    const struct {
        TagList list;
        const char* text;
        QList<int> columns;
    } good[] = {
        {TagList::V1, "FileName,Title,6", {0, 1, 6}},
        {TagList::V1, " filepath , TAGINFO ", {8, 9}},
        {TagList::V1, "Status,22", {22, 22}},
        {TagList::V2, "Lyrics,picture,Status", {22, 23, 24}},
        {TagList::V2, "24,0", {24, 0}},
    };
    // Names match in any case with the spaces around them trimmed, numbers are taken as column
    // indices, and a repeated column is kept twice.
    for (const auto& c : good) {
        const auto columns = CExportWriter::ParseColumnList(c.list, QString::fromLatin1(c.text));
        ASSERT_TRUE(columns.has_value()) << c.text;
        EXPECT_EQ(*columns, c.columns) << c.text;
    }

    const struct {
        TagList list;
        const char* text;
    } bad[] = {
        {TagList::V1, "Lyrics"}, {TagList::V1, "23"}, {TagList::V2, "25"}, {TagList::V1, "-1"},
        {TagList::V1, "Title,Nope"}, {TagList::V1, ""}, {TagList::V1, ","}, {TagList::V1, "File"},
    };
    // Each bad entry returns no list and fills the error text: a column of the other list, an
    // index outside the list, an unknown or partial name, or empty input.
    for (const auto& c : bad) {
        QString error;
        EXPECT_FALSE(CExportWriter::ParseColumnList(c.list, QString::fromLatin1(c.text), &error).has_value()) << c.text;
        EXPECT_FALSE(error.isEmpty()) << c.text;
    }
}
