// quorvel-cli run as a program on real folders: list, export, help and
// usage errors.

#include "CliRun.h"
#include "fixtures/FixtureFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The default export columns of a file whose bytes hold no tag and no MPEG
// frame: "Title" to "Genre" of the empty ID3v1.1 record, the invalid MPEG
// texts. The files are longer than an ID3v1.1 tag, so looking for one at
// the end is no error.
QByteArray NoTagLine(const QString& folder, const QString& name, const QByteArray& size)
{
    // `size` comes pre-formatted with digit grouping (e.g. "1,300"), and the path is folder + "/"
    // + name, matching the FilePath column.
    return "\"" + name.toUtf8() + "\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"0\"\t\"Other\"\t\"" + folder.toUtf8() + "/"
        + name.toUtf8() + "\"\t\"No ID3v1.1 Tag\"\t\"" + size
        + " bytes\"\t\"0 bytes\"\t\"00:00\"\t\"MPEG 0 Layer 0\"\t\"0 kbps\"\t\"0 Hz\"\t\"Invalid\"\t\"0\"\t"
          "\"No\"\t\"No\"\t\"No\"\t\"Invalid\"\r\n";
}

// 22 columns in the same order as NoTagLine's fields; zero-based index 6 is Track, the index the
// column and settings tests use.
const QByteArray kDefaultHeader =
    "\"FileName\"\t\"Title\"\t\"Artist\"\t\"Album\"\t\"Year\"\t\"Comment\"\t\"Track\"\t\"Genre\"\t"
    "\"FilePath\"\t\"TagInfo\"\t\"FileSize\"\t\"HeaderPosition\"\t\"Length\"\t\"MPEGVersion\"\t"
    "\"Bitrate\"\t\"Frequency\"\t\"Mode\"\t\"Frames\"\t\"CRC\"\t\"Copyright\"\t\"Original\"\t\"Emphasis\"\r\n";

// Files are written out of name order and with mixed-case extensions; c.mp3.txt must never be
// listed, sub.mp3 is a folder only --recurse enters, and other/0.mp3 is zero bytes long.
class CliListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        music = dir.path() + QStringLiteral("/music");
        other = dir.path() + QStringLiteral("/other");
        fixture::WriteFile(music + QStringLiteral("/b.mP3"), QByteArray(200, 'b'));
        // 1300 bytes makes the FileSize column show a grouped number.
        fixture::WriteFile(music + QStringLiteral("/a.MP3"), QByteArray(1300, 'a'));
        fixture::WriteFile(music + QStringLiteral("/c.mp3.txt"), "not listed");
        fixture::WriteFile(music + QStringLiteral("/sub.mp3/Aa.mp3"), QByteArray(150, 'x'));
        fixture::WriteFile(other + QStringLiteral("/0.mp3"), "");
    }

    QTemporaryDir dir;
    QString music;
    QString other;
};

}  // namespace

TEST_F(CliListTest, ListPrintsTheExportFormatSortedByFileName)
{
    const CliRun run = RunCli({QStringLiteral("list"), music});
    EXPECT_EQ(run.exitCode, 0);
    // a.MP3 comes before b.mP3 although written second, and the extension matches in any case.
    EXPECT_EQ(run.out, kDefaultHeader + NoTagLine(music, "a.MP3", "1,300") + NoTagLine(music, "b.mP3", "200"));
    EXPECT_EQ(run.err, QByteArray());  // no progress when stderr is not a terminal
}

TEST_F(CliListTest, ColumnsByNameOrIndex)
{
    // Columns may be named in any case ("taginfo"), by index ("6" is Track), or be one outside the
    // default set (Status).
    const CliRun run = RunCli({QStringLiteral("list"), QStringLiteral("--columns"), QStringLiteral("FileName,taginfo,6,Status"), music});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QByteArray("\"FileName\"\t\"TagInfo\"\t\"Track\"\t\"Status\"\r\n"
                                  "\"a.MP3\"\t\"No ID3v1.1 Tag\"\t\"0\"\t\"OK\"\r\n"
                                  "\"b.mP3\"\t\"No ID3v1.1 Tag\"\t\"0\"\t\"OK\"\r\n"));

    // The --v2 list has its own columns: Lyrics and Picture exist there, and Track is empty when
    // no ID3v2.x tag is present.
    const CliRun v2 = RunCli({QStringLiteral("list"), QStringLiteral("--v2"), QStringLiteral("--columns=Track,TagInfo,Lyrics,Picture"),
                           music});
    EXPECT_EQ(v2.exitCode, 0);
    EXPECT_EQ(v2.out, QByteArray("\"Track\"\t\"TagInfo\"\t\"Lyrics\"\t\"Picture\"\r\n"
                                 "\"\"\t\"No ID3v2.x Tag\"\t\"No\"\t\"No\"\r\n"
                                 "\"\"\t\"No ID3v2.x Tag\"\t\"No\"\t\"No\"\r\n"));
}

TEST_F(CliListTest, UnknownColumnIsAUsageError)
{
    // Lyrics belongs to the ID3v2.x list only, so the default list rejects it before printing
    // anything.
    const CliRun run = RunCli({QStringLiteral("list"), QStringLiteral("--columns"), QStringLiteral("Title,Lyrics"), music});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_TRUE(run.err.contains("Lyrics")) << run.err.constData();
}

TEST_F(CliListTest, RecurseListsSubfoldersAndSeveralFoldersShareOneHeader)
{
    const CliRun recursed = RunCli({QStringLiteral("list"), QStringLiteral("--recurse"), QStringLiteral("--columns"),
                                 QStringLiteral("FilePath"), music});
    EXPECT_EQ(recursed.exitCode, 0);
    // The subfolder's file falls between a.MP3 and b.mP3, the order a case-ignoring sort by file
    // name gives ('.' sorts before 'a').
    EXPECT_EQ(recursed.out, "\"FilePath\"\r\n\"" + music.toUtf8() + "/a.MP3\"\r\n\"" + music.toUtf8()
                                + "/sub.mp3/Aa.mp3\"\r\n\"" + music.toUtf8() + "/b.mP3\"\r\n");

    // Two folders produce one header, and the empty 0.mp3 is still listed.
    const CliRun two = RunCli({QStringLiteral("list"), QStringLiteral("-c"), QStringLiteral("FileName"), other, music});
    EXPECT_EQ(two.exitCode, 0);
    EXPECT_EQ(two.out, QByteArray("\"FileName\"\r\n\"0.mp3\"\r\n\"a.MP3\"\r\n\"b.mP3\"\r\n"));
}

TEST_F(CliListTest, SettingsFileGivesExportColumnsAndRecursion)
{
    const QString ini = dir.path() + QStringLiteral("/zell.ini");
    // Recursesubdir=1 turns on recursion and ID3v1Export lists column indexes 0 and 6 (FileName,
    // Track), so the output below has both without any --recurse or --columns option.
    fixture::WriteFile(ini, "[OpenDlg]\r\nRecursesubdir=1\r\n[Preferences]\r\nID3v1Export=0,6,\r\nID3v1nExport=2\r\n");
    const CliRun run = RunCli({QStringLiteral("list"), QStringLiteral("--settings"), ini, music});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QByteArray("\"FileName\"\t\"Track\"\r\n\"a.MP3\"\t\"0\"\r\n\"Aa.mp3\"\t\"0\"\r\n\"b.mP3\"\t\"0\"\r\n"));

    // A settings file that does not exist is a usage error with nothing printed.
    const CliRun missing = RunCli({QStringLiteral("list"), QStringLiteral("--settings"), ini + QStringLiteral(".gone"), music});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, QByteArray());
}

TEST_F(CliListTest, AnEmptyFolderGivesTheHeaderAlone)
{
    const QString empty = dir.path() + QStringLiteral("/empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    // Unlike export, list treats no matching files as success and prints the header alone.
    const CliRun run = RunCli({QStringLiteral("list"), QStringLiteral("--columns"), QStringLiteral("Title"), empty});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QByteArray("\"Title\"\r\n"));
}

TEST_F(CliListTest, MissingFolderIsOneLineOnStderrAndExitTwo)
{
    const QString missing = dir.path() + QStringLiteral("/nothing here");
    // The good folder given first is not printed either: the whole run fails on the missing one
    // with a single stderr line naming it.
    const CliRun run = RunCli({QStringLiteral("list"), music, missing});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_TRUE(run.err.endsWith('\n'));
    EXPECT_TRUE(run.err.contains(missing.toUtf8())) << run.err.constData();
}

TEST_F(CliListTest, FilesAreListedOnlyWhenNamedAsMp3)
{
    // A file given by path is listed when its name ends in .mp3 in any case, even inside a folder
    // named like one.
    const CliRun run = RunCli({QStringLiteral("list"), QStringLiteral("-c"), QStringLiteral("FileName"),
                               music + QStringLiteral("/b.mP3"), music + QStringLiteral("/sub.mp3/Aa.mp3")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QByteArray("\"FileName\"\r\n\"b.mP3\"\r\n\"Aa.mp3\"\r\n"));

    const QString text = music + QStringLiteral("/c.mp3.txt");
    // A named file without the .mp3 ending refuses the whole run, as a missing folder does.
    const CliRun refused = RunCli({QStringLiteral("list"), music, text});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, QByteArray());
    EXPECT_EQ(refused.err.count('\n'), 1);
    EXPECT_TRUE(refused.err.contains(text.toUtf8())) << refused.err.constData();
}

TEST_F(CliListTest, ExportWritesWhatListPrints)
{
    const QString file = dir.path() + QStringLiteral("/list.txt");
    // Export writes to the file and keeps stdout empty; the file's bytes equal what list prints.
    const CliRun run = RunCli({QStringLiteral("export"), QStringLiteral("-o"), file, music});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(fixture::ReadFile(file), RunCli({QStringLiteral("list"), music}).out);

    const QString csv = dir.path() + QStringLiteral("/list.csv");
    // A .csv output name is refused and the file is not created.
    const CliRun refused = RunCli({QStringLiteral("export"), QStringLiteral("--output"), csv, music});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_FALSE(QFile::exists(csv));

    const QString none = dir.path() + QStringLiteral("/none.txt");
    const QString empty = dir.path() + QStringLiteral("/empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    // Exporting an empty folder exits 1 with the message and creates no file, where list would
    // print a header.
    const CliRun nothing = RunCli({QStringLiteral("export"), QStringLiteral("--output"), none, empty});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_TRUE(nothing.err.contains("No items were selected!"));
    EXPECT_FALSE(QFile::exists(none));
}

TEST(CliUsage, HelpAndUsageErrors)
{
    const CliRun help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("usage: quorvel-cli COMMAND"));
    EXPECT_TRUE(help.out.contains("  list "));
    EXPECT_TRUE(help.out.contains("  export "));

    const CliRun listHelp = RunCli({QStringLiteral("list"), QStringLiteral("--help")});
    EXPECT_EQ(listHelp.exitCode, 0);
    EXPECT_TRUE(listHelp.out.contains("--columns LIST"));
    EXPECT_TRUE(listHelp.out.contains("--recurse"));

    // In order: no command, an unknown command, list without a folder, an unknown option,
    // --columns without its value, a value given to the flag --v2, and export without --output;
    // each must exit 2 with output only on stderr.
    const struct {
        QStringList args;
    } usage[] = {
        {{}},
        {{QStringLiteral("frobnicate")}},
        {{QStringLiteral("list")}},
        {{QStringLiteral("list"), QStringLiteral("--bogus"), QStringLiteral(".")}},
        {{QStringLiteral("list"), QStringLiteral("--columns")}},
        {{QStringLiteral("list"), QStringLiteral("--v2=yes"), QStringLiteral(".")}},
        {{QStringLiteral("export"), QStringLiteral(".")}},
    };
    for (const auto& u : usage) {
        const CliRun run = RunCli(u.args);
        EXPECT_EQ(run.exitCode, 2) << u.args.join(' ').toStdString();
        EXPECT_EQ(run.out, QByteArray()) << u.args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << u.args.join(' ').toStdString();
    }
}
