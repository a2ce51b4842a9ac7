// Tag Lyrics on real files: the USLT frames are read back with the
// fixture's plain frame reader.

#include "TagOpsTestSupport.h"
#include "fixtures/QtPrinters.h"
#include "ops/TagLyrics.h"

#include <fcntl.h>

using namespace tagops;

namespace {

// The tags and audio the lyrics tests build files from.
const QByteArray kAudio = fixture::Audio(4);
const QByteArray kV1 = fixture::Id3v1Tag({"T1", "A1", "", "", "", 1, 12});

// Two USLT frames of different languages and a title.
QByteArray TwoLyrics()
{
    // The two USLT frames differ in language and description, so a test sees every frame replaced,
    // not only one language.
    return fixture::Id3v2Builder(3)
        .Text("TIT2", "Song")
        .Frame("USLT", DescribedBody("eng", "", "old words"))
        .Frame("USLT", DescribedBody("deu", "verse", "alte Worte"))
        .Padding(128)
        .Build();
}

class TagLyricsTest : public TagOpsTest {
protected:
    // Each content is written as i.mp3 in order and then listed, so row i of both lists is file i.
    QStringList Files(const QList<QByteArray>& contents)
    {
        QStringList paths;
        for (int i = 0; i < contents.size(); ++i)
            paths << folder.Write(QStringLiteral("%1.mp3").arg(i), contents[i]);
        Load(paths);
        return paths;
    }

    BatchResult Tag(const QString& text)
    {
        // Runs Tag Lyrics on every row of the ID3v2 list, with the given text.
        return TagLyrics(runner, model, CRowSelection::All(model.RowCount(TagList::V2)), text);
    }
};

TEST_F(TagLyricsTest, OneFrameWithLanguageXXXReplacesThemAll)
{
    // The second file has no tags at all and is made read-only; it must still get the frame and
    // end up writable.
    const QStringList paths = Files({TwoLyrics() + kAudio + kV1, kAudio});
    MakeReadOnly(paths[1]);

    // Trailing spaces and blank lines at the end of the text are expected to be dropped, while the
    // line break inside the text stays.
    const BatchResult result = Tag(QStringLiteral("line one\r\nline two \r\n\t \r\n"));

    EXPECT_EQ(result.succeeded, 2);
    for (const QString& path : paths) {
        const QByteArray file = ReadFile(path);
        // Every file ends with exactly one USLT frame, with language XXX and an empty description,
        // whatever frames it had before.
        EXPECT_EQ(PlainFrames(file, "USLT"), QList<QByteArray>{DescribedBody("XXX", "", "line one\r\nline two")});
    }
    const QByteArray first = ReadFile(paths[0]);
    EXPECT_EQ(PlainFrames(first, "TIT2"), QList<QByteArray>{TextBody({"Song"})});
    // The audio and the ID3v1.1 tag are kept unchanged behind the rewritten ID3v2 tag.
    EXPECT_TRUE(first.endsWith(kAudio + kV1));
    EXPECT_NE(ModeOf(paths[1]) & S_IWUSR, 0u);
    EXPECT_EQ(V2(1).noLyrics, 0);  // the row was read again
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Tagged Lyrics 2 of 2 Files"));
}

TEST_F(TagLyricsTest, EmptyOrBlankLyricsRemoveEveryFrame)
{
    // Both a null string and whitespace-only text count as no lyrics.
    for (const QString& text : {QString(), QStringLiteral(" \n\t\r\n  ")}) {
        const QStringList paths = Files({TwoLyrics() + kAudio});
        ASSERT_EQ(V2(0).noLyrics, 0);
        Tag(text);
        const QByteArray file = ReadFile(paths[0]);
        EXPECT_TRUE(PlainFrames(file, "USLT").isEmpty());
        EXPECT_EQ(PlainFrames(file, "TIT2"), QList<QByteArray>{TextBody({"Song"})});
        // noLyrics of 1 shows the row was read again and now has no lyrics.
        EXPECT_EQ(V2(0).noLyrics, 1);
    }
}

TEST_F(TagLyricsTest, AFailedFileKeepsTheRunGoingAndTimesAreKept)
{
    runner.preserveTime = true;
    const QStringList paths = Files({kAudio, kAudio, kAudio});
    // The second file disappears after listing, so its row must fail without stopping the third.
    ASSERT_TRUE(QFile::remove(paths[1]));
    // Access and modification times of the third file are both set to 1000000000 seconds, so with
    // preserveTime on the modification time must still read that after tagging.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(paths[2]).constData(), old, 0), 0);

    const BatchResult result = Tag(QStringLiteral("words"));

    EXPECT_EQ(result.succeeded, 2);
    EXPECT_EQ(Status(TagList::V2, 0), QStringLiteral("OK"));
    EXPECT_TRUE(Status(TagList::V2, 1).startsWith(QStringLiteral("ERROR: ")));
    EXPECT_FALSE(QFile::exists(paths[1]));
    EXPECT_EQ(PlainFrames(ReadFile(paths[2]), "USLT"), QList<QByteArray>{DescribedBody("XXX", "", "words")});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(paths[2]).constData(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
}

}  // namespace
