// quorvel-cli's write, tag and lyrics commands run as a program on real
// files, with their usage errors.

#include "CliRun.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"

#include <QDir>

#include <gtest/gtest.h>

using fixture::DescribedBody;
using fixture::PlainFrames;
using fixture::ReadFile;
using fixture::TextBody;

namespace {

// Audio bytes shared by all tests; each file is built from an optional ID3v2 tag, then kAudio,
// then an optional ID3v1 tag, and checks compare whole files against the same pieces.
const QByteArray kAudio = fixture::Audio(4);
// The first test shows the sixth value following --track (9) and the last value changing from 17
// to 8 when --genre Jazz is written.
const QByteArray kV1 = fixture::Id3v1Tag({"Title", "Artist", "Album", "1999", "Note", 3, 17});

// Built anew on each call so a test can rebuild the exact bytes it expects; the lyrics test checks
// that its USLT frame is replaced.
QByteArray V2Tag()
{
    return fixture::Id3v2Builder(3)
        .Text("TIT2", "Title")
        .Text("TPE1", "Artist")
        .Text("TALB", "Album")
        .Frame("USLT", DescribedBody("eng", "", "old words"))
        .Padding(100)
        .Build();
}

class WriteCommandsTest : public ::testing::Test {
protected:
    fixture::TestFolder folder;
};

// Without --v2 only the ID3v1 tag changes: the expected bytes keep V2Tag() as it was, and the
// empty --album value blanks the album.
TEST_F(WriteCommandsTest, WriteTheGivenFieldsEmptyTextRemoves)
{
    const QString path = folder.Write(QStringLiteral("a.mp3"), V2Tag() + kAudio + kV1);

    // Both the --title=New and the --album <value> spellings are used here, and the value given to
    // --album is an empty string.
    CliRun run = RunCli({QStringLiteral("write"), QStringLiteral("--title=New"), QStringLiteral("--album"), QString(),
                         QStringLiteral("--genre"), QStringLiteral("Jazz"), QStringLiteral("--track"), QStringLiteral("9"), path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, ResultLine(path));
    const QByteArray v1Written = V2Tag() + kAudio + fixture::Id3v1Tag({"New", "Artist", "", "1999", "Note", 9, 8});
    EXPECT_EQ(ReadFile(path), v1Written);

    // With --v2 the empty --album= removes the TALB frame instead of writing an empty one, and a
    // track that is not a number is stored as text.
    run = RunCli({QStringLiteral("write"), QStringLiteral("--v2"), QStringLiteral("--album="), QStringLiteral("--track"),
                  QStringLiteral("B-side"), path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray file = ReadFile(path);
    EXPECT_TRUE(PlainFrames(file, "TALB").isEmpty());
    EXPECT_EQ(PlainFrames(file, "TRCK"), QList<QByteArray>{TextBody({"B-side"})});
    // The title frame still holds Title because the first run wrote only the ID3v1 tag.
    EXPECT_EQ(PlainFrames(file, "TIT2"), QList<QByteArray>{TextBody({"Title"})});
    // right(128) is the ID3v1 tag from the first run; rewriting the ID3v2 tag must leave the audio
    // and that tag unchanged at the end.
    EXPECT_TRUE(file.endsWith(kAudio + v1Written.right(128)));
}

// The comment written is the comment listed, with a described comment
// standing before the undescribed one a write replaces.
TEST_F(WriteCommandsTest, WrittenCommentIsTheListedComment)
{
    const QByteArray tag = fixture::Id3v2Builder(3)
                               .Frame("COMM", DescribedBody("eng", "Liner notes", "recorded live"))
                               .Frame("COMM", DescribedBody("eng", "", "old"))
                               .Padding(100)
                               .Build();
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio);

    CliRun run = RunCli({QStringLiteral("write"), QStringLiteral("--v2"), QStringLiteral("--comment"),
                         QStringLiteral("mine"), path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    run = RunCli({QStringLiteral("list"), QStringLiteral("--v2"), QStringLiteral("--columns"),
                  QStringLiteral("Comment"), path});
    // list prints a quoted header row and a quoted value row, each ended by CRLF.
    EXPECT_EQ(run.out, QByteArray("\"Comment\"\r\n\"mine\"\r\n"));
}

TEST_F(WriteCommandsTest, TagByFilenameAndDirectoryFormat)
{
    const QString folderPath = folder.Path(QStringLiteral("Dark Side (1973)"));
    ASSERT_TRUE(QDir().mkpath(folderPath));
    const QString path = folderPath + QStringLiteral("/Pink Floyd - Time.mp3");
    const QString genre = folderPath + QStringLiteral("/Rock - Money.mp3");
    fixture::WriteFile(path, kAudio);
    fixture::WriteFile(genre, kAudio);

    // The folder itself is passed, so the files in it are tagged: title and artist come from each
    // file name, album and year from the folder name.
    CliRun run = RunCli({QStringLiteral("tag"), QStringLiteral("--name-format"), QStringLiteral("<Artist> - <Title>"),
                         QStringLiteral("--dir-format"), QStringLiteral("<Album> (<Year>)"),
                         QStringLiteral("--comment"), QStringLiteral("live"), folderPath});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Only an ID3v1 tag is appended: Time and Pink Floyd from the name, Dark Side and 1973 from
    // the folder, live from --comment, and 0 for the track the name lacks.
    EXPECT_EQ(ReadFile(path), kAudio + fixture::Id3v1Tag({"Time", "Pink Floyd", "Dark Side", "1973", "live", 0, 12}));

    run = RunCli({QStringLiteral("tag"), QStringLiteral("--v2"), QStringLiteral("--name-format"),
                  QStringLiteral("<Genre> - <Title>"), QStringLiteral("--title"), QStringLiteral("ignored"), genre});
    EXPECT_EQ(run.exitCode, 0);
    // The title comes from the name Rock - Money.mp3, not from --title; both problems are reported
    // on stderr while the exit code stays 0.
    EXPECT_EQ(PlainFrames(ReadFile(genre), "TIT2"), QList<QByteArray>{TextBody({"Money"})});
    EXPECT_EQ(run.err.count("Error in custom format tagging"), 1);
    EXPECT_TRUE(run.err.contains("--title is not written"));
}

TEST_F(WriteCommandsTest, LyricsFromTextOrFile)
{
    const QString path = folder.Write(QStringLiteral("a.mp3"), V2Tag() + kAudio);
    const QString words = folder.Write(QStringLiteral("words.txt"), "Zeile \xc3\xa4\n\n");

    CliRun run = RunCli({QStringLiteral("lyrics"), QStringLiteral("--file"), words, path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QByteArray> uslt = PlainFrames(ReadFile(path), "USLT");
    ASSERT_EQ(uslt.size(), 1);
    // The trailing blank lines of the file are dropped, and the single frame carries language XXX
    // and an empty description.
    EXPECT_EQ(uslt[0], DescribedBody("XXX", "", QString::fromUtf8("Zeile \xc3\xa4")));

    // Text that is only a blank and a newline removes the lyrics frame.
    run = RunCli({QStringLiteral("lyrics"), QStringLiteral("--text"), QStringLiteral(" \n"), path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(PlainFrames(ReadFile(path), "USLT").isEmpty());
}

TEST_F(WriteCommandsTest, UsageErrorsTouchNoFile)
{
    const QByteArray before = V2Tag() + kAudio + kV1;
    const QString path = folder.Write(QStringLiteral("a.mp3"), before);
    // Track 256 and lowercase rock fail where 9 and Jazz passed; the others are tag without a name
    // format, a lowercase token, two tokens with no separator, lyrics with neither --text nor
    // --file, and lyrics with both.
    const QList<QStringList> bad = {
        {QStringLiteral("write"), QStringLiteral("--track"), QStringLiteral("256"), path},
        {QStringLiteral("write"), QStringLiteral("--genre"), QStringLiteral("rock"), path},
        {QStringLiteral("tag"), QStringLiteral("--title"), QStringLiteral("x"), path},
        {QStringLiteral("tag"), QStringLiteral("--name-format"), QStringLiteral("<artist>"), path},
        {QStringLiteral("tag"), QStringLiteral("--dir-format"), QStringLiteral("<Artist><Album>"), path},
        {QStringLiteral("lyrics"), path},
        {QStringLiteral("lyrics"), QStringLiteral("--text"), QStringLiteral("a"), QStringLiteral("--file"), path, path},
    };
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = RunCli(args);
        // 2 marks a usage error, apart from the 1 returned when a file fails.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(ReadFile(path), before);
}

// A tag cut off by the end of its file is not rewritten: that file fails,
// the files after it are still written.
TEST_F(WriteCommandsTest, AFailingFileDoesNotStopTheRun)
{
    // The synchsafe size of 5000 reaches past the short audio that follows it.
    const QByteArray cutOff = "ID3\x03\0\0" + fixture::Synchsafe(5000) + kAudio;
    const QString bad = folder.Write(QStringLiteral("a.mp3"), cutOff);
    const QString good = folder.Write(QStringLiteral("b.mp3"), kAudio);

    const CliRun run = RunCli({QStringLiteral("write"), QStringLiteral("--v2"), QStringLiteral("--title"), QStringLiteral("T"), bad, good});

    EXPECT_EQ(run.exitCode, 1);
    // Results come in argument order: the failing file's line is its path, a tab and ERROR:, and
    // the good file's result line ends the output.
    EXPECT_TRUE(run.out.startsWith(bad.toUtf8() + "\tERROR: ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(ResultLine(good)));
    EXPECT_EQ(ReadFile(bad), cutOff);
    EXPECT_EQ(PlainFrames(ReadFile(good), "TIT2"), QList<QByteArray>{TextBody({"T"})});
}

}  // namespace
