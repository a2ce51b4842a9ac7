// quorvel-cli replace and number as a program on real files: the options,
// the usage errors that change nothing, and a file that fails among good ones.

#include "CliRun.h"
#include "core/tags/ID3v2ReadAgreement.h"  // every fixture file is read both ways
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"

#include <QDir>

#include <gtest/gtest.h>

using fixture::PlainFrames;
using fixture::ReadFile;
using fixture::TextBody;

namespace {

// Four units of audio behind or before the tags; unchanged files are compared byte for byte.
const QByteArray kAudio = fixture::Audio(4);

QByteArray V2Tag(const QString& title, const QString& track = QStringLiteral("9"))
{
    // The TBPM frame is never edited, so finding it intact shows a replace touched only its own
    // field.
    return fixture::Id3v2Builder(3).Text("TIT2", title).Text("TRCK", track).Text("TBPM", "90").Padding(64).Build();
}

QStringList Args(const char* command, std::initializer_list<QString> rest)
{
    QStringList args{QString::fromLatin1(command)};
    args.append(QStringList(rest));
    return args;
}

class FieldEditCliTest : public ::testing::Test {
protected:
    // Creates parent folders first, so names such as "CD1/b.mp3" work.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(folder.Path(name)).path());
        return folder.Write(name, bytes);
    }

    fixture::TestFolder folder;
};

TEST_F(FieldEditCliTest, ReplaceWithGroupsInTheID3v2Title)
{
    const QString a = Write(QStringLiteral("a.mp3"), V2Tag(QStringLiteral("Artist - Song")) + kAudio);
    // No " - " in this title, so the pattern does not match and the file must come out byte for
    // byte the same.
    const QByteArray bBytes = V2Tag(QStringLiteral("no dash here")) + kAudio;
    const QString b = Write(QStringLiteral("b.mp3"), bBytes);

    // Mixes a named group and a numbered one: for "Artist - Song", \2 is "Song" and ${who} is
    // "Artist", giving "Song (Artist)".
    const CliRun run = RunCli(Args("replace", {QStringLiteral("--v2"), QStringLiteral("--field"), QStringLiteral("title"),
                                               QStringLiteral("--regex"), QStringLiteral("--find"),
                                               QStringLiteral("^(?<who>.+) - (.+)$"), QStringLiteral("--replace"),
                                               QStringLiteral("\\2 (${who})"), folder.Path(QString())}));

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A file where nothing matched still reports OK.
    EXPECT_EQ(run.out, ResultLine(a) + ResultLine(b));
    const QByteArray after = ReadFile(a);
    EXPECT_EQ(PlainFrames(after, "TIT2"), QList<QByteArray>{TextBody({"Song (Artist)"})});
    EXPECT_EQ(PlainFrames(after, "TBPM"), QList<QByteArray>{TextBody({"90"})});
    EXPECT_EQ(ReadFile(b), bBytes);
}

TEST_F(FieldEditCliTest, ReplaceOptionsAndAllFieldsOfTheID3v1Tag)
{
    // With --match-case and --whole-words only the exact word "Live" changes: "LIVE" differs in
    // case, "Alive" holds it inside a word, "live" is lower case.
    const QString path = Write(QStringLiteral("a.mp3"), kAudio + fixture::Id3v1Tag({"Live at the Live", "LIVE", "Alive", {}, "live", 3, 17}));

    const CliRun run = RunCli(Args("replace", {QStringLiteral("--field"), QStringLiteral("all"), QStringLiteral("--find"),
                                               QStringLiteral("Live"), QStringLiteral("--replace"), QStringLiteral("Studio"),
                                               QStringLiteral("--match-case"), QStringLiteral("--whole-words"), path}));

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadFile(path), kAudio + fixture::Id3v1Tag({"Studio at the Studio", "LIVE", "Alive", {}, "live", 3, 17}));
}

// A bad request is a usage error before any file is read or written.
TEST_F(FieldEditCliTest, UsageErrorsChangeNothing)
{
    const QByteArray bytes = kAudio + fixture::Id3v1Tag({"Song", {}, {}, {}, {}, 0, 12});
    const QString path = Write(QStringLiteral("a.mp3"), bytes);
    const QString f = QStringLiteral("--field"), t = QStringLiteral("title"), find = QStringLiteral("--find"),
                  rep = QStringLiteral("--replace");
    struct Case {
        QStringList args;
        QByteArray error;
    };
    // The regex "S(o" is reported at position 3, its end; "\2" fails at position 0 because the
    // pattern has one group; the last message is checked only up to "to", so its upper bound is
    // not fixed here.
    const Case cases[] = {
        {Args("replace", {f, t, QStringLiteral("--regex"), find, QStringLiteral("S(o"), rep, QStringLiteral("x"), path}),
         "--find: Invalid regular expression at position 3: "},
        {Args("replace", {f, t, QStringLiteral("--regex"), find, QStringLiteral("(S)"), rep, QStringLiteral("\\2"), path}),
         "--replace: Invalid replacement at position 0: "},
        {Args("replace", {f, t, find, QString(), rep, QStringLiteral("x"), path}), "--find: Enter the text to find."},
        {Args("replace", {f, QStringLiteral("mood"), find, QStringLiteral("S"), rep, QStringLiteral("x"), path}),
         "--field: unknown field \"mood\""},
        {Args("replace", {find, QStringLiteral("S"), rep, QStringLiteral("x"), path}), "--field is required"},
        {Args("replace", {f, t, find, QStringLiteral("S"), path}), "--replace is required"},
        {Args("number", {QStringLiteral("--digits"), QStringLiteral("0"), path}), "--digits: give a whole number from 1 to 6"},
        {Args("number", {QStringLiteral("--start"), QStringLiteral("-1"), path}), "--start: give a whole number from 0 to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = RunCli(c.args);
        // Every case exits 2 with nothing on stdout and its message on stderr.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_TRUE(run.err.contains(c.error)) << run.err.toStdString();
    }
    // Checked once after all cases: none of them wrote the file.
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST_F(FieldEditCliTest, ID3v1TrackThatDoesNotFitFailsThatFile)
{
    // Replacing "0" with "9" turns track 200 into 299, above 255, so a.mp3 fails and stays
    // unchanged while b.mp3's 10 becomes 19.
    const QByteArray bytes = kAudio + fixture::Id3v1Tag({"Song", {}, {}, {}, {}, 200, 17});
    const QString a = Write(QStringLiteral("a.mp3"), bytes);
    const QString b = Write(QStringLiteral("b.mp3"), kAudio + fixture::Id3v1Tag({"Song", {}, {}, {}, {}, 10, 17}));

    const CliRun run = RunCli(Args("replace", {QStringLiteral("--field"), QStringLiteral("track"), QStringLiteral("--find"),
                                               QStringLiteral("0"), QStringLiteral("--replace"), QStringLiteral("9"),
                                               folder.Path(QString())}));

    EXPECT_EQ(run.exitCode, 1);
    // a.mp3's error line comes first and b.mp3's OK line last, so one failing file does not stop
    // the others.
    EXPECT_TRUE(run.out.startsWith(a.toUtf8() + "\tERROR: The ID3v1.1 track must be a whole number from 0 to 255"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(ResultLine(b)));
    EXPECT_EQ(ReadFile(a), bytes);
    EXPECT_EQ(ReadFile(b), kAudio + fixture::Id3v1Tag({"Song", {}, {}, {}, {}, 19, 17}));
}

// Numbered in the order "list" prints, which sorts by file name: here the
// folders' files come mixed, and each folder still counts on its own.
TEST_F(FieldEditCliTest, NumberInTheListOrderPerFolderWithTotals)
{
    // Written out of name order; sorted by file name the run reaches CD2/a.mp3 (paths[1]), then
    // CD1/b.mp3 (paths[0]), then CD1/c.mp3 (paths[2]).
    const QStringList names = {QStringLiteral("CD1/b.mp3"), QStringLiteral("CD2/a.mp3"), QStringLiteral("CD1/c.mp3")};
    QStringList paths;
    for (const QString& name : names)
        paths.append(Write(name, V2Tag(QStringLiteral("x"), QStringLiteral("old")) + kAudio));

    // --total appends the count and --per-folder restarts it for each folder: CD2 holds one file
    // (01/01), CD1 two (01/02, 02/02), each padded to two digits.
    CliRun run = RunCli(Args("number", {QStringLiteral("--v2"), QStringLiteral("--digits"), QStringLiteral("2"),
                                        QStringLiteral("--total"), QStringLiteral("--per-folder"),
                                        QStringLiteral("--recurse"), folder.Path(QString())}));

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Only printed when the order check fails, to show the order list gives.
    const CliRun listed = RunCli(Args("list", {QStringLiteral("--v2"), QStringLiteral("--recurse"), folder.Path(QString())}));
    EXPECT_EQ(run.out, ResultLine(paths[1]) + ResultLine(paths[0]) + ResultLine(paths[2])) << listed.out.toStdString();
    EXPECT_EQ(PlainFrames(ReadFile(paths[1]), "TRCK"), QList<QByteArray>{TextBody({"01/01"})});
    EXPECT_EQ(PlainFrames(ReadFile(paths[0]), "TRCK"), QList<QByteArray>{TextBody({"01/02"})});
    EXPECT_EQ(PlainFrames(ReadFile(paths[2]), "TRCK"), QList<QByteArray>{TextBody({"02/02"})});

    const QByteArray numbered = ReadFile(paths[0]);
    // Without --per-folder the numbers run 255, 256, 257 over the same order, so only the first
    // fits an ID3v1.1 track.
    run = RunCli(Args("number", {QStringLiteral("--start"), QStringLiteral("255"), QStringLiteral("--recurse"),
                                 folder.Path(QString())}));
    EXPECT_EQ(run.exitCode, 1);
    // CD2/a.mp3 had no ID3v1.1 tag and now ends in one with track 255.
    EXPECT_EQ(ReadFile(paths[1]).right(128), fixture::Id3v1Tag({{}, {}, {}, {}, {}, 255, 12}));
    // CD1/b.mp3 would get 256, so it fails and keeps the bytes of the first run.
    EXPECT_TRUE(run.out.contains(paths[0].toUtf8() + "\tERROR: The ID3v1.1 track")) << run.out.toStdString();
    EXPECT_EQ(ReadFile(paths[0]), numbered);
}

}  // namespace
