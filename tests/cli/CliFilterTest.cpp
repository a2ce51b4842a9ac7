// quorvel-cli list and export with --filter: the window's filter rules,
// plain words searching every column of the list, printed or not.

#include "CliRun.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CliFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The ID3v1.1 title holds the accented letter as one byte, and the ID3v2.3 title holds the
        // same word, so "CAFE" must match across case and accent.
        Add("a.mp3", "Caf\xe9", "Zorud Rozud", "1999",
            fixture::Id3v2Builder(3).Text("TIT2", QStringLiteral("Café")).Padding(32).Build());
        // No ID3v2 bytes and an empty year: the only file "year:" keeps and the only one missing
        // from the ID3v2.x list.
        Add("b.mp3", "Tea", "Other", "", {});
        Add("c.mp3", "Water", "Zorud", "2001", {});
    }

    // Builds each file as ID3v2 bytes (possibly none), then audio, then a 128-byte ID3v1.1 tag at
    // the end, always with track 1.
    void Add(const QString& name, const QByteArray& title, const QByteArray& artist, const QByteArray& year,
             const QByteArray& v2)
    {
        fixture::Id3v1Fields v1;
        v1.title = title;
        v1.artist = artist;
        v1.year = year;
        v1.track = 1;
        fixture::WriteFile(dir.filePath(name), v2 + fixture::Audio(4) + fixture::Id3v1Tag(v1));
    }

    // The file names `list` prints with --filter TEXT (and `more` options).
    QStringList Listed(const QString& filter, const QStringList& more = {})
    {
        // Asking for the FileName column alone makes each output line one quoted name, which the
        // loop below unwraps.
        const CliRun run = RunCli(QStringList{QStringLiteral("list"), QStringLiteral("--columns"),
                                              QStringLiteral("FileName"), QStringLiteral("--filter"), filter} +
                                  more + QStringList{dir.path()});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Lines end in CRLF, and SkipEmptyParts drops the empty piece after the last one.
        QStringList names = QString::fromUtf8(run.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The header is expected even when no file matches, so an empty result still yields one
        // line.
        EXPECT_FALSE(names.isEmpty());
        if (!names.isEmpty())
            names.removeFirst();  // the header
        for (QString& name : names)
            name = name.mid(1, name.size() - 2);
        return names;
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(CliFilterTest, ListKeepsTheFilesTheFilterMatches)
{
    EXPECT_EQ(Listed(QString()), (QStringList{"a.mp3", "b.mp3", "c.mp3"}));
    // Plain words search every column, printed or not, ignoring case and accents.
    EXPECT_EQ(Listed(QStringLiteral("CAFE")), QStringList{"a.mp3"});
    EXPECT_EQ(Listed(QStringLiteral("zorud")), (QStringList{"a.mp3", "c.mp3"}));
    // A quoted value keeps its space, so only the full artist "Zorud Rozud" matches, not c.mp3's
    // "Zorud".
    EXPECT_EQ(Listed(QStringLiteral("artist:\"zorud rozud\"")), QStringList{"a.mp3"});
    // A column name with no value keeps files whose field is empty.
    EXPECT_EQ(Listed(QStringLiteral("year:")), QStringList{"b.mp3"});
    // A leading minus drops matches: a.mp3's year 1999 contains "19", which leaves c.mp3 (2001).
    EXPECT_EQ(Listed(QStringLiteral("zorud -year:19")), QStringList{"c.mp3"});
    // Terms combine so each must hold; all three files pass both, so nothing is dropped.
    EXPECT_EQ(Listed(QStringLiteral("status:ok taginfo:id3")), (QStringList{"a.mp3", "b.mp3", "c.mp3"}));
    // An unknown column name is not an error: the run exits 0 and lists nothing.
    EXPECT_EQ(Listed(QStringLiteral("nothing:here")), QStringList());
    // The ID3v2.x list: only a.mp3 has an ID3v2.x tag.
    EXPECT_EQ(Listed(QStringLiteral("-taginfo:no"), {QStringLiteral("--v2")}), QStringList{"a.mp3"});
    // "Tea" exists only in b.mp3's ID3v1.1 tag, which the --v2 list does not search.
    EXPECT_EQ(Listed(QStringLiteral("tea"), {QStringLiteral("--v2")}), QStringList());
}

TEST_F(CliFilterTest, ExportWritesTheMatchingFilesAndNothingWhenNoneMatches)
{
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    CliRun run = RunCli({QStringLiteral("export"), QStringLiteral("--output"), out, QStringLiteral("--columns"),
                         QStringLiteral("Title"), QStringLiteral("--filter=-zorud"), dir.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(fixture::ReadFile(out), QByteArray("\"Title\"\r\n\"Tea\"\r\n"));

    const QString none = dir.filePath(QStringLiteral("none.txt"));
    run = RunCli({QStringLiteral("export"), QStringLiteral("--output"), none, QStringLiteral("--filter"),
                  QStringLiteral("artist:nobody"), dir.path()});
    // A filter that keeps nothing exits 1 and writes no output file.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFile::exists(none));
}
