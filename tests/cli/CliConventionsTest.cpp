// What every quorvel-cli command shares: options that exclude each other are
// a usage error, a run that finds no MP3 file exits with the same status
// whatever the command, the version, and the help on ID3v1.1 characters.

#include "CliRun.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// One MP3 made of an ID3v2.3 tag holding a title and a lyrics frame, padding, audio and an ID3v1
// tag. Runs that must write nothing are checked against these exact bytes.
const QByteArray kSong = fixture::Id3v2Builder(3)
                             .Text("TIT2", "title")
                             .Frame("USLT", fixture::DescribedBody("eng", "", "words"))
                             .Padding(64)
                             .Build()
    + fixture::Audio(4) + fixture::Id3v1Tag({"title", {}, {}, {}, {}, 1, 17});

// `name` becomes the test instance's name through CaseName. `args` are the command and its
// options, and each test appends the file or folder.
struct ArgsCase {
    const char* name;
    QStringList args;  // before the target
};

std::string CaseName(const testing::TestParamInfo<ArgsCase>& info) { return info.param.name; }

class ExclusiveOptions : public testing::TestWithParam<ArgsCase> {};

TEST_P(ExclusiveOptions, AreAUsageErrorAndTouchNoFile)
{
    const fixture::TestFolder folder;
    const QString path = folder.Write(QStringLiteral("a.mp3"), kSong);

    // The target path goes after the options.
    const CliRun run = RunCli(GetParam().args + QStringList{path});

    // Exit status 2 marks a usage error, apart from the 1 of a run that found nothing.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_TRUE(run.err.contains("exclude each other")) << run.err.constData();
    // The file is compared byte for byte, so the command must fail before writing anything.
    EXPECT_EQ(fixture::ReadFile(path), kSong);
}

// Both orders of the remove options are listed, so the clash is reported whichever comes first.
INSTANTIATE_TEST_SUITE_P(
    Commands, ExclusiveOptions,
    testing::Values(ArgsCase{"RemoveV2AndLyrics", {"remove", "--v2", "--lyrics"}},
                    ArgsCase{"RemoveLyricsAndV2", {"remove", "--lyrics", "--v2"}},
                    ArgsCase{"CopyBothDirections", {"copy", "--to-v1", "--to-v2"}},
                    ArgsCase{"LyricsTextAndFile", {"lyrics", "--text", "x", "--file", "words.txt"}}),
    CaseName);

class NothingSelected : public testing::TestWithParam<ArgsCase> {};

TEST_P(NothingSelected, ExitsOneAndSaysSo)
{
    const fixture::TestFolder folder;
    // The target is a subfolder that exists but holds no file.
    const QString empty = folder.Path(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    QStringList args = GetParam().args;
    // The OUT placeholder becomes a path in the test folder, outside the scanned empty folder.
    args.replaceInStrings(QStringLiteral("OUT"), folder.Path(QStringLiteral("out.txt")));

    const CliRun run = RunCli(args + QStringList{empty});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("No items were selected!")) << run.err.constData();
    EXPECT_EQ(run.out, QByteArray());
    // Nothing may be created inside the scanned folder, hidden entries included.
    EXPECT_EQ(QDir(empty).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NothingSelected,
    testing::Values(ArgsCase{"Export", {"export", "--output", "OUT"}},
                    ArgsCase{"Write", {"write", "--title", "x"}},
                    ArgsCase{"Tag", {"tag", "--name-format", "<Title>"}},
                    ArgsCase{"Lyrics", {"lyrics", "--text", "x"}},
                    ArgsCase{"Rename", {"rename", "--name-format", "<Title>"}},
                    ArgsCase{"Mkdirs", {"mkdirs", "--dir-format", "<Current Folder>/<Artist>/"}},
                    ArgsCase{"CleanNames", {"clean-names"}},
                    ArgsCase{"Remove", {"remove"}},
                    ArgsCase{"Strip", {"strip"}},
                    ArgsCase{"Copy", {"copy", "--to-v2"}},
                    ArgsCase{"Sync", {"sync"}},
                    ArgsCase{"Case", {"case"}},
                    ArgsCase{"CleanV1", {"clean-v1"}}),
    CaseName);

TEST(CliConventions, HelpSaysWhatNothingSelectedExitsWith)
{
    const CliRun help = RunCli({QStringLiteral("--help")});
    EXPECT_TRUE(help.out.contains("\"No items were selected!\"")) << help.out.constData();
    const CliRun rename = RunCli({QStringLiteral("rename"), QStringLiteral("--help")});
    // The rename help wraps this sentence, so the expected text carries the line break.
    EXPECT_TRUE(rename.out.contains("none was found (\"No items were\nselected!\")")) << rename.out.constData();
}

// "list" prints, "export" writes a file; an empty folder is no failure for
// "list" but leaves "export" nothing to write.
TEST(CliConventions, ListAndExportHelpSayWhereTheListGoes)
{
    const CliRun list = RunCli({QStringLiteral("list"), QStringLiteral("--help")});
    EXPECT_TRUE(list.out.contains("prints the list on stdout")) << list.out.constData();
    EXPECT_TRUE(list.out.contains("header line alone and exits 0")) << list.out.constData();
    const CliRun exportHelp = RunCli({QStringLiteral("export"), QStringLiteral("--help")});
    EXPECT_FALSE(exportHelp.out.contains("on stdout")) << exportHelp.out.constData();
    EXPECT_TRUE(exportHelp.out.contains("nothing goes to stdout")) << exportHelp.out.constData();

    const fixture::TestFolder empty;
    // Path with an empty name is the folder itself.
    const CliRun listed = RunCli({QStringLiteral("list"), empty.Path(QString())});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_TRUE(listed.out.startsWith("\"FileName\"")) << listed.out.constData();
    // Exactly one CRLF: the header line and no rows.
    EXPECT_EQ(listed.out.count("\r\n"), 1);
    const CliRun exported = RunCli({QStringLiteral("export"), QStringLiteral("--output"), empty.Path("list.txt"),
                                    empty.Path(QString())});
    // Unlike list, export of an empty folder exits 1 and creates no output file.
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_FALSE(QFile::exists(empty.Path("list.txt")));
}

TEST(CliConventions, VersionIsPrinted)
{
    const CliRun run = RunCli({QStringLiteral("--version")});
    EXPECT_EQ(run.exitCode, 0);
    // The expected text is built from the QUORVEL_VERSION compile definition, so it follows the
    // build.
    EXPECT_EQ(run.out, QByteArray("quorvel-cli " QUORVEL_VERSION "\n"));
    EXPECT_EQ(run.err, QByteArray());
}

TEST(CliConventions, WriteHelpSaysWhatBecomesOfCharactersID3v1CannotHold)
{
    // Both commands that write ID3v1.1 fields must explain the ISO-8859-1 limit and the "?"
    // replacement.
    for (const char* command : {"write", "tag"}) {
        const CliRun run = RunCli({QString::fromLatin1(command), QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.contains("ISO-8859-1")) << command;
        EXPECT_TRUE(run.out.contains("is written as \"?\"")) << command;
    }
}

// The name format of a rename meets a file whose fields it uses are empty.
TEST(CliConventions, RenameToAnEmptyNameSaysWhy)
{
    const fixture::TestFolder folder;
    // The ID3v1 tag has an artist but an empty title, the only field that <Title> uses.
    const QString path =
        folder.Write(QStringLiteral("a.mp3"), fixture::Audio(4) + fixture::Id3v1Tag({{}, "artist", {}, {}, {}, 1, 17}));

    const CliRun run = RunCli({QStringLiteral("rename"), QStringLiteral("--name-format"), QStringLiteral("<Title>"), path});

    EXPECT_EQ(run.exitCode, 1);
    // The whole of stdout must be the one result line for this file.
    EXPECT_EQ(run.out, ResultLine(path, "ERROR: The format builds an empty name: the file has no tag, or the tag "
                                        "fields the format uses are empty."));
    // The file stays under its old name.
    EXPECT_TRUE(QFile::exists(path));
}

}  // namespace
