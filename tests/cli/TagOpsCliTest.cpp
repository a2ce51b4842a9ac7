// quorvel-cli's batch tag operations run as a program on real files:
// remove, strip, copy, sync, case and clean-v1, their options and settings,
// and a failing file among good ones.

#include "CliRun.h"
#include "core/tags/ID3v2ReadAgreement.h"  // every fixture file is read both ways
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

using fixture::DescribedBody;
using fixture::PlainFrames;
using fixture::ReadFile;
using fixture::TextBody;

namespace {

// Each file is built from an ID3v2 tag in front, these audio bytes, and this 128-byte ID3v1 tag at
// the end (title, artist, no album, year 1999, no comment, track 3, genre 17), so right(128) below
// reads the v1 tag.
const QByteArray kAudio = fixture::Audio(4);
const QByteArray kId3v1 = fixture::Id3v1Tag({"the title", "the artist", {}, "1999", {}, 3, 17});

// An ID3v2.3 tag with a title, an artist and a USLT lyrics frame (language "eng", empty
// description) plus 100 bytes of padding; its values differ from kId3v1's so each test can tell
// which tag a field came from.
QByteArray V2Tag()
{
    return fixture::Id3v2Builder(3)
        .Text("TIT2", "v2 title")
        .Text("TPE1", "v2 artist")
        .Frame("USLT", DescribedBody("eng", "", "words"))
        .Padding(100)
        .Build();
}

class TagOpsCliTest : public ::testing::Test {
protected:
    fixture::TestFolder folder;
};

TEST_F(TagOpsCliTest, RemoveTheID3v1TagTheID3v2TagOrTheLyrics)
{
    const QString path = folder.Write(QStringLiteral("a.mp3"), V2Tag() + kAudio + kId3v1);

    // --lyrics removes only the USLT frame; TIT2 still reads "v2 title".
    CliRun run = RunCli({QStringLiteral("remove"), QStringLiteral("--lyrics"), path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ResultLine(path));
    const QByteArray noLyrics = ReadFile(path);
    EXPECT_TRUE(PlainFrames(noLyrics, "USLT").isEmpty());
    EXPECT_EQ(PlainFrames(noLyrics, "TIT2"), QList<QByteArray>{TextBody({"v2 title"})});

    // With no option, remove drops the ID3v1 tag: the file loses exactly its last 128 bytes.
    run = RunCli({QStringLiteral("remove"), path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadFile(path), noLyrics.chopped(128));

    // --v2 then removes the whole ID3v2 tag, padding included, leaving the bare audio.
    run = RunCli({QStringLiteral("remove"), QStringLiteral("--v2"), path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadFile(path), kAudio);
}

TEST_F(TagOpsCliTest, StripKeepsTheID3v1Tag)
{
    // a has an APE tag and a Lyrics3v2 tag between the audio and the ID3v1 tag; b has neither, yet
    // it is still listed and left as it was.
    const QString a = folder.Write(QStringLiteral("a.mp3"),
                                   kAudio + fixture::ApeTag(2000, {{"Title", "x"}}) +
                                       fixture::Lyrics3v2Tag({{"LYR", "words"}}) + kId3v1);
    const QString b = folder.Write(QStringLiteral("b.mp3"), kAudio + kId3v1);

    // An empty relative path names the folder itself, so strip handles both files and reports a,
    // then b.
    const CliRun run = RunCli({QStringLiteral("strip"), folder.Path(QString())});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ResultLine(a) + ResultLine(b));
    EXPECT_EQ(ReadFile(a), kAudio + kId3v1);
    EXPECT_EQ(ReadFile(b), kAudio + kId3v1);
}

TEST_F(TagOpsCliTest, CopyNeedsOneDirection)
{
    const QString path = folder.Write(QStringLiteral("a.mp3"), kAudio + kId3v1);
    // Each call is refused with exit code 2 and no output: no direction, both directions, and the
    // unknown field name "mood"; the file is never touched.
    for (const QStringList& args : {QStringList{QStringLiteral("copy"), path},
                                    QStringList{QStringLiteral("copy"), QStringLiteral("--to-v1"),
                                                QStringLiteral("--to-v2"), path},
                                    QStringList{QStringLiteral("copy"), QStringLiteral("--to-v2"),
                                                QStringLiteral("--fields"), QStringLiteral("title,mood"), path}}) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(run.out, QByteArray());
    }
    EXPECT_EQ(ReadFile(path), kAudio + kId3v1);
}

TEST_F(TagOpsCliTest, CopyTheFieldsOfTheCommandLineOrOfTheSettings)
{
    const QString path = folder.Write(QStringLiteral("a.mp3"), V2Tag() + kAudio + kId3v1);

    // Field names match regardless of case ("Title") and stderr echoes the list in lower case;
    // only title and track move to v2, so TPE1 keeps "v2 artist" while TRCK becomes "3" from the
    // v1 track.
    CliRun run = RunCli({QStringLiteral("copy"), QStringLiteral("--to-v2"), QStringLiteral("--fields"),
                         QStringLiteral("Title,track"), path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ResultLine(path));
    EXPECT_TRUE(run.err.contains("Copy Tags Options: title,track"));
    QByteArray after = ReadFile(path);
    EXPECT_EQ(PlainFrames(after, "TIT2"), QList<QByteArray>{TextBody({"the title"})});
    EXPECT_EQ(PlainFrames(after, "TRCK"), QList<QByteArray>{TextBody({"3"})});
    EXPECT_EQ(PlainFrames(after, "TPE1"), QList<QByteArray>{TextBody({"v2 artist"})});

    // "arCopyTag" 0100000: the artist only; "bpromptcopy" off: nothing shown.
    const QString settings = folder.Write(QStringLiteral("zell.ini"),
                                          "[Preferences]\r\narCopyTag=0100000\r\nbpromptcopy=0\r\n");
    // Copying to v1 with these settings takes only the artist from v2: the v1 title stays "the
    // title", the artist becomes "v2 artist", and no options line is printed on stderr.
    run = RunCli({QStringLiteral("copy"), QStringLiteral("--to-v1"), QStringLiteral("--settings"), settings, path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QByteArray());
    after = ReadFile(path);
    EXPECT_EQ(after.right(128), fixture::Id3v1Tag({"the title", "v2 artist", {}, "1999", {}, 3, 17}));
}

TEST_F(TagOpsCliTest, AFileThatFailsIsReportedAndTheOthersAreDone)
{
    // The tag claims 1 << 20 bytes (1 MiB), far more than the file holds, so handling a fails.
    const QByteArray damaged = fixture::Id3v2Builder(3).Text("TIT2", "x").DeclaredSize(1 << 20).Build();
    const QString a = folder.Write(QStringLiteral("a.mp3"), damaged + kAudio + kId3v1);
    const QString b = folder.Write(QStringLiteral("b.mp3"), V2Tag() + kAudio);

    const CliRun run = RunCli({QStringLiteral("copy"), QStringLiteral("--to-v1"), folder.Path(QString())});

    // a's failure gives exit code 1 and its own "\tERROR: " line first, while b is still done and
    // a stays byte for byte as it was.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith(a.toUtf8() + "\tERROR: ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(ResultLine(b)));
    EXPECT_EQ(ReadFile(a), damaged + kAudio + kId3v1);
    // b had no v1 tag, so one is created from the v2 title and artist, with empty year and comment
    // and track 0.
    EXPECT_EQ(ReadFile(b).right(128), fixture::Id3v1Tag({"v2 title", "v2 artist", {}, {}, {}, 0, 12}));
}

TEST_F(TagOpsCliTest, SyncFillsTheEmptyFieldsOfBothTags)
{
    const QByteArray tag = fixture::Id3v2Builder(3).Text("TIT2", "v2 title").Text("TALB", "v2 album").Build();
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio + kId3v1);

    // sync with --v2: each tag's empty fields are filled from the other tag and fields that
    // already hold text are kept.
    const CliRun run = RunCli({QStringLiteral("sync"), QStringLiteral("--v2"), path});

    EXPECT_EQ(run.exitCode, 0);
    const QByteArray after = ReadFile(path);
    // v1 keeps its own title and gains the album "v2 album"; v2 keeps "v2 title", gains the v1
    // artist, and the v1 genre 17 becomes TCON "Rock".
    EXPECT_EQ(after.right(128), fixture::Id3v1Tag({"the title", "the artist", "v2 album", "1999", {}, 3, 17}));
    EXPECT_EQ(PlainFrames(after, "TIT2"), QList<QByteArray>{TextBody({"v2 title"})});
    EXPECT_EQ(PlainFrames(after, "TPE1"), QList<QByteArray>{TextBody({"the artist"})});
    EXPECT_EQ(PlainFrames(after, "TCON"), QList<QByteArray>{TextBody({"Rock"})});
}

TEST_F(TagOpsCliTest, CaseUsesTheWordsOfTheSettingsAndKeepTimeKeepsTheTime)
{
    const QString path = folder.Write(QStringLiteral("a.mp3"), V2Tag() + kAudio + kId3v1);
    // Thirty days back, so a write that did not restore the time would surely leave a different
    // modification time.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-30);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // In these settings "V2" is kept in capitals and "TITLE" in lower case wherever the word
    // stands, so "v2 title" becomes "V2 title" and "v2 artist" becomes "V2 Artist", with other
    // words capitalised.
    const QString settings =
        folder.Write(QStringLiteral("zell.ini"), "[Preferences]\r\nupperwords=V2\r\nlowerwords=TITLE\r\n");

    CliRun run = RunCli({QStringLiteral("case"), QStringLiteral("--v2"), QStringLiteral("--keep-time"),
                         QStringLiteral("--settings"), settings, path});
    EXPECT_EQ(run.exitCode, 0);
    const QByteArray after = ReadFile(path);
    EXPECT_EQ(PlainFrames(after, "TIT2"), QList<QByteArray>{TextBody({"V2 title"})});
    EXPECT_EQ(PlainFrames(after, "TPE1"), QList<QByteArray>{TextBody({"V2 Artist"})});
    // --v2 leaves the ID3v1 tag as it was, and --keep-time brings back the old modification time,
    // compared to the second.
    EXPECT_EQ(after.right(128), kId3v1);
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());

    // With no option and no settings, the ID3v1 fields are changed, each word capitalised: "The
    // Title", "The Artist".
    run = RunCli({QStringLiteral("case"), path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadFile(path).right(128), fixture::Id3v1Tag({"The Title", "The Artist", {}, "1999", {}, 3, 17}));
}

TEST_F(TagOpsCliTest, CleanV1ZeroesBehindTheTexts)
{
    // A title with a zero byte inside and "def" after it; clean-v1 clears what follows the zero,
    // so the result equals a fixture tag built from plain "abc" with track and genre unchanged.
    const QString path = folder.Write(QStringLiteral("a.mp3"),
                                      kAudio + fixture::Id3v1Tag({QByteArray("abc\0def", 7), {}, {}, {}, {}, 1, 2}));

    const CliRun run = RunCli({QStringLiteral("clean-v1"), path});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ResultLine(path));
    EXPECT_EQ(ReadFile(path), kAudio + fixture::Id3v1Tag({"abc", {}, {}, {}, {}, 1, 2}));
}

}  // namespace
