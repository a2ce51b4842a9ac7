// quorvel-cli's rename, mkdirs and clean-names run as a program on real
// MP3 files: names and folders from the tags, and a name that is taken.

#include "CliRun.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixture::ReadFile;

namespace {

// Every song file below is these audio bytes with an ID3v1 tag appended by SongBytes, so names and
// folders come from that tag unless a test puts an ID3v2 tag in front.
const QByteArray kAudio = fixture::Audio(4);

// Year is fixed at 1959 and the comment left empty; track defaults to 3, which the first test's
// <Track> with leading zeros turns into "03".
QByteArray SongBytes(const QByteArray& artist, const QByteArray& title, const QByteArray& album = {}, int track = 3)
{
    return kAudio + fixture::Id3v1Tag({title, artist, album, "1959", {}, track, 8});
}

class RenameCommandsTest : public ::testing::Test {
protected:
    fixture::TestFolder folder;
    // The folder itself, got as the parent of a path in it; the commands are given this folder,
    // not single files, so they handle every file in it.
    const QString root = QFileInfo(folder.Path(QStringLiteral("x"))).absolutePath();
};

// Traced: "<Track>. <Artist> - <Title>" gives "03. Zorud Rozud - So What", the bitrate and mode
// options append " - 128 kbps" and " - Stereo", and the folder format puts the file under
// root/Artist/Album.
TEST_F(RenameCommandsTest, RenameByNameAndFolderFormatsWithTheOptions)
{
    const QByteArray bytes = SongBytes("Zorud Rozud", "So What", "Kind of Blue");
    folder.Write(QStringLiteral("x.mp3"), bytes);

    const CliRun run = RunCli({QStringLiteral("rename"), QStringLiteral("--name-format"),
                               QStringLiteral("<Track>. <Artist> - <Title>"), QStringLiteral("--lead-zeros"),
                               QStringLiteral("--append-bitrate"), QStringLiteral("--append-mode"),
                               QStringLiteral("--dir-format=<Current Folder>/<Artist>/<Album>/"), root});

    const QString moved = folder.Path(QStringLiteral("Zorud Rozud/Kind of Blue/03. Zorud Rozud - So What - 128 kbps - Stereo.mp3"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, ResultLine(moved));
    // The file is moved without its bytes being rewritten, and Names() holding only the artist
    // folder shows that x.mp3 left the top level.
    EXPECT_EQ(ReadFile(moved), bytes);
    EXPECT_EQ(folder.Names(), QStringList({QStringLiteral("Zorud Rozud")}));
}

TEST_F(RenameCommandsTest, RenameOptionsOfTheSettingsFileApplyUnlessAnOptionReplacesThem)
{
    folder.Write(QStringLiteral("x.mp3"), SongBytes("Art", "Song", {}, 12));
    QTemporaryDir settingsDir;
    const QString ini = settingsDir.filePath(QStringLiteral("zell.ini"));
    // Settings with CRLF line ends and no matching options on the command line: track 12 is named
    // "#12 Song - Stereo.mp3", with leadzero2's "#" before the number and the mode appended.
    fixture::WriteFile(ini, "[CustomFormat]\r\nbUseLZero=1\r\nleadzero2=#\r\nbappendmode=1\r\n");
    const QStringList rename{QStringLiteral("rename"), QStringLiteral("--name-format"), QStringLiteral("<Track> <Title>"),
                             QStringLiteral("--settings"), ini};

    CliRun run = RunCli(rename + QStringList{root});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(folder.Names(), QStringList({QStringLiteral("#12 Song - Stereo.mp3")}));

    // --lead-zero2 on the command line replaces the file's "#", so the same file, named by the run
    // above, becomes "x12 Song - Stereo.mp3".
    run = RunCli(rename + QStringList{QStringLiteral("--lead-zero2"), QStringLiteral("x"), root});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(folder.Names(), QStringList({QStringLiteral("x12 Song - Stereo.mp3")}));
}

TEST_F(RenameCommandsTest, SecondFileWithTheSameNameFailsAndStays)
{
    const QString a = folder.Write(QStringLiteral("a.mp3"), SongBytes("Art", "Same"));
    const QString b = folder.Write(QStringLiteral("b.mp3"), SongBytes("Art", "Same"));

    // Both files map to "Art - Same.mp3"; a is handled first and takes the name, b's move is
    // refused, and that one failure makes the exit code 1 while the run goes on.
    const CliRun run = RunCli({QStringLiteral("rename"), QStringLiteral("--name-format"), QStringLiteral("<Artist> - <Title>"), root});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, ResultLine(folder.Path(QStringLiteral("Art - Same.mp3"))) + ResultLine(b, "ERROR: File exists"));
    EXPECT_EQ(ReadFile(folder.Path(QStringLiteral("Art - Same.mp3"))), ReadFile(b));  // same bytes, both kept
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
}

TEST_F(RenameCommandsTest, UsageErrors)
{
    folder.Write(QStringLiteral("a.mp3"), SongBytes("Art", "T"));
    const QStringList target{root};
    // Each usage error exits 2: no name format, a format with no <...> field, a four-character
    // --lead-zero1 value, and mkdirs with no folder format; the last check shows nothing was
    // renamed.
    EXPECT_EQ(RunCli(QStringList{QStringLiteral("rename")} + target).exitCode, 2);
    EXPECT_EQ(RunCli(QStringList{QStringLiteral("rename"), QStringLiteral("--name-format"), QStringLiteral("Artist")} + target).exitCode, 2);
    EXPECT_EQ(RunCli(QStringList{QStringLiteral("rename"), QStringLiteral("--name-format"), QStringLiteral("<Title>"),
                                 QStringLiteral("--lead-zero1"), QStringLiteral("0000")} + target).exitCode, 2);
    EXPECT_EQ(RunCli(QStringList{QStringLiteral("mkdirs")} + target).exitCode, 2);
    EXPECT_EQ(folder.Names(), QStringList({QStringLiteral("a.mp3")}));
}

TEST_F(RenameCommandsTest, MkdirsMovesByTheID3v2Tag)
{
    const QByteArray tag = fixture::Id3v2Builder(3).Text("TPE1", "v2 artist").Text("TALB", "v2 album").Padding(50).Build();
    const QByteArray bytes = tag + SongBytes("v1 artist", "T");
    folder.Write(QStringLiteral("x.mp3"), bytes);

    // --v2 takes the folder names from the ID3v2 artist and album in front of the file rather than
    // the v1 tag at its end; the file name stays x.mp3.
    const CliRun run = RunCli({QStringLiteral("mkdirs"), QStringLiteral("--v2"), QStringLiteral("--dir-format"),
                               QStringLiteral("<Current Folder>/<Artist>/<Album>/"), root});

    const QString moved = folder.Path(QStringLiteral("v2 artist/v2 album/x.mp3"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, ResultLine(moved));
    EXPECT_EQ(ReadFile(moved), bytes);
}

TEST_F(RenameCommandsTest, CleanNames)
{
    // Cleaning turns "the_beatles - help!.MP3" into "The Beatles - Help!.mp3", while "mc
    // hammer.mp3" would get the name already held by the third file, whose content differs.
    const QString a = folder.Write(QStringLiteral("the_beatles - help!.MP3"), kAudio);
    folder.Write(QStringLiteral("mc hammer.mp3"), kAudio);
    const QString taken = folder.Write(QStringLiteral("MC Hammer.mp3"), "someone else");

    const CliRun run = RunCli({QStringLiteral("clean-names"), root});

    EXPECT_EQ(run.exitCode, 1);
    // One line per file, three in all; the refused one makes the exit code 1 and the taken file
    // keeps its own bytes.
    EXPECT_EQ(run.out.count('\n'), 3);
    EXPECT_TRUE(run.out.contains(ResultLine(taken)));  // already clean
    EXPECT_TRUE(run.out.contains(ResultLine(folder.Path(QStringLiteral("mc hammer.mp3")), "ERROR: File exists")));
    EXPECT_TRUE(run.out.contains(ResultLine(folder.Path(QStringLiteral("The Beatles - Help!.mp3")))));
    EXPECT_EQ(ReadFile(taken), QByteArray("someone else"));
    EXPECT_FALSE(QFileInfo::exists(a));
}

}  // namespace
