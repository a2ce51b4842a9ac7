/*
 * Checks the lyrics of an ID3v2 tag through ReadID3v2Lyrics, WriteID3v2Lyrics and
 * RemoveID3v2Lyrics, each run on a temporary MP3 made of a built tag followed by fixture audio.
 * Each test writes the file, calls one lyrics function, then reads the file back and compares its
 * frames with PlainFrames. Together the tests fix these rules: only the first lyrics frame is
 * read, and a write leaves exactly one frame, with language "XXX" and the trailing white space cut
 * off. Every other frame keeps its bytes, white space alone removes the lyrics, and a tag that
 * cannot be read is never changed.
 */
#include "tags/ID3v2Error.h"
#include "tags/ID3v2Lyrics.h"
#include "tags/ID3v2Tag.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"

#include <gtest/gtest.h>

using fixture::DescribedBody;
using fixture::Id3Text;
using fixture::Id3v2Builder;
using fixture::PlainFrames;

namespace {

// gtest builds a new fixture object for every test, so each test starts with its own empty
// TestFolder.
class ID3v2Lyrics : public ::testing::Test {
protected:
    // The tag bytes come first and the audio after them. An empty `bytes` gives a file with no
    // ID3v2 tag at all, which FileWithoutTagGetsOneOnlyForLyrics relies on.
    QString WriteMp3(const QByteArray& bytes) { return folder.Write("song.mp3", bytes + fixture::Audio()); }

    // A tag with two lyrics frames in different languages among others.
    QByteArray TwoLyricsTag() const
    {
        // The English frame is first and the German one second, with a description, so a read that
        // takes the first frame by position gets the UTF-16BE English text. The picture and the
        // comment frame check that writing lyrics leaves other frame types alone.
        return Id3v2Builder(3)
            .Text("TIT2", "Title")
            .Frame("USLT", DescribedBody("eng", "", "first verse\nsecond line", Id3Text::utf16BE))
            .Frame("APIC", fixture::PictureBody("image/jpeg", "\xff\xd8 jpeg"))
            .Frame("USLT", DescribedBody("deu", "Strophe", "erste Strophe"))
            .Frame("COMM", DescribedBody("eng", "", "Comment"))
            .Padding(200)
            .Build();
    }

    // Owns the test's files; each test's files live only in its own folder.
    fixture::TestFolder folder;
};

TEST_F(ID3v2Lyrics, ReadGivesTheFirstLyricsFrame)
{
    // The line break inside the lyrics survives the read.
    EXPECT_EQ(ReadID3v2Lyrics(WriteMp3(TwoLyricsTag())), "first verse\nsecond line");
    // A tag with no USLT frame reads as an empty string, not as an error.
    EXPECT_EQ(ReadID3v2Lyrics(WriteMp3(Id3v2Builder(3).Text("TIT2", "T").Build())), "");
}

TEST_F(ID3v2Lyrics, WriteLeavesExactlyOneFrameWithoutTrailingWhiteSpace)
{
    const QString path = WriteMp3(TwoLyricsTag());
    // Only the tail of spaces, tabs, CR and LF goes. The two spaces inside the text stay, so "la
    // la\n  la\t \r\n\n " becomes "la la\n  la".
    WriteID3v2Lyrics(path, "la la\n  la\t \r\n\n ");
    const QByteArray file = fixture::ReadFile(path);
    // Both old frames, English and German, give way to a single frame with language "XXX" and an
    // empty description.
    EXPECT_EQ(PlainFrames(file, "USLT"), QList<QByteArray> {DescribedBody("XXX", "", "la la\n  la")});
    EXPECT_EQ(ReadID3v2Lyrics(path), "la la\n  la");
    // Title, picture and comment each remain exactly once.
    EXPECT_EQ(PlainFrames(file, "TIT2").size(), 1);
    EXPECT_EQ(PlainFrames(file, "APIC").size(), 1);
    EXPECT_EQ(PlainFrames(file, "COMM").size(), 1);
}

// Frames the tag engine misreads (a URL frame under a text frame's id, text
// in an unknown encoding) keep their bytes when the lyrics are written.
TEST_F(ID3v2Lyrics, WriteKeepsTheBytesOfEveryOtherFrame)
{
    // Both versions that store frame flags and sizes differently are checked with the same frames.
    for (int version : {3, 4}) {
        // Building a whole tag and dropping its 10-byte header with mid(10) leaves only the two
        // frame encodings. The explicit length 10 keeps the zero byte inside the TIT3 body, which
        // a C string would end at.
        const QByteArray kept = Id3v2Builder(version)
                                    .Frame("WFED", "http://example.com/feed.xml")
                                    .Frame("TIT3", QByteArray("\x07Sub\0title", 10))
                                    .Build()
                                    .mid(10);
        // Raw puts the kept frames right after the tag header, ahead of the old lyrics frame.
        const QString path = WriteMp3(
            Id3v2Builder(version).Raw(kept).Frame("USLT", DescribedBody("eng", "", "old")).Padding(100).Build());
        WriteID3v2Lyrics(path, "new");
        const QByteArray file = fixture::ReadFile(path);
        // The kept frames must still start at offset 10 with identical bytes, so the writer keeps
        // the frames before the lyrics in place and in order.
        EXPECT_EQ(file.mid(10, kept.size()), kept) << version;
        // The old English frame is gone and the one new frame uses language "XXX".
        EXPECT_EQ(PlainFrames(file, "USLT"), QList<QByteArray> {DescribedBody("XXX", "", "new")}) << version;
    }
}

TEST_F(ID3v2Lyrics, TextBeyondISO88591IsWrittenAsUTF16)
{
    const QString path = WriteMp3(TwoLyricsTag());
    // Cyrillic and CJK letters plus a character outside the Basic Multilingual Plane, which UTF-16
    // stores as a surrogate pair.
    const QString lyrics = QStringLiteral("Дмитрий\n北京 \U0001F3B5");
    WriteID3v2Lyrics(path, lyrics);
    // Text that Latin-1 cannot hold is stored in the fixture's utf16LE form, with the same "XXX"
    // language and empty description.
    EXPECT_EQ(PlainFrames(fixture::ReadFile(path), "USLT"),
              QList<QByteArray> {DescribedBody("XXX", "", lyrics, Id3Text::utf16LE)});
    // The read gives back the same QString, surrogate pair included.
    EXPECT_EQ(ReadID3v2Lyrics(path), lyrics);
}

TEST_F(ID3v2Lyrics, WhiteSpaceOnlyRemovesEveryLyricsFrame)
{
    const QString path = WriteMp3(TwoLyricsTag());
    const QByteArray before = fixture::ReadFile(path);
    // Trimming leaves nothing, which counts as removing the lyrics.
    WriteID3v2Lyrics(path, " \n\t\r\n  ");
    const QByteArray file = fixture::ReadFile(path);
    // Both USLT frames go, not just the first.
    EXPECT_TRUE(PlainFrames(file, "USLT").isEmpty());
    for (const char* id : {"TIT2", "APIC", "COMM"})
        EXPECT_EQ(PlainFrames(file, id), PlainFrames(before, id)) << id;
}

TEST_F(ID3v2Lyrics, RemoveKeepsEveryOtherFrame)
{
    const QString path = WriteMp3(TwoLyricsTag());
    const QByteArray before = fixture::ReadFile(path);
    // The expected list is the old frame list minus every USLT frame, in the old order.
    RemoveID3v2Lyrics(path);
    const QByteArray file = fixture::ReadFile(path);
    QList<fixture::RawFrame> expected;
    for (const fixture::RawFrame& frame : PlainFrames(before))
        if (frame.id != "USLT")
            expected.append(frame);
    const QList<fixture::RawFrame> frames = PlainFrames(file);
    // Comparing id and data pair by pair checks the order as well as the content.
    ASSERT_EQ(frames.size(), expected.size());
    for (qsizetype i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].id, expected[i].id);
        EXPECT_EQ(frames[i].data, expected[i].data);
    }
}

TEST_F(ID3v2Lyrics, FileWithoutTagGetsOneOnlyForLyrics)
{
    // No tag at all, only audio.
    const QString path = WriteMp3({});
    const QByteArray before = fixture::ReadFile(path);
    RemoveID3v2Lyrics(path);
    WriteID3v2Lyrics(path, "\n\n");
    // Neither a removal nor lyrics that trim to nothing adds a tag, so the file stays byte for
    // byte the same.
    EXPECT_EQ(fixture::ReadFile(path), before);
    WriteID3v2Lyrics(path, "la");
    // Non-empty lyrics create a new tag that holds the one lyrics frame.
    EXPECT_EQ(PlainFrames(fixture::ReadFile(path), "USLT"), QList<QByteArray> {DescribedBody("XXX", "", "la")});
}

TEST_F(ID3v2Lyrics, Lyrics3TagCountsButIsNotRead)
{
    // The Lyrics3 tag sits after the audio and before an ID3v1 tag, and there is no ID3v2 tag.
    const QString path = folder.Write("song.mp3", fixture::Audio() + fixture::Lyrics3v2Tag({{"LYR", "la la"}})
                                                      + fixture::Id3v1Tag());
    structID3v2x record;
    ReadID3v2Tag(path, record);
    // noLyrics is 0, so the record marks the file as having lyrics because of the Lyrics3 tag.
    EXPECT_EQ(record.noLyrics, 0);
    // The lyrics read only looks at ID3v2 frames, so it finds no text.
    EXPECT_EQ(ReadID3v2Lyrics(path), "");
}

TEST_F(ID3v2Lyrics, UnreadableTagReadsEmptyAndIsNotWritten)
{
    // The frame claims 5000 bytes, far more than the tag holds, which makes the tag unreadable.
    const QString path = WriteMp3(Id3v2Builder(3)
                                      .Frame("USLT", DescribedBody("eng", "", "la"), {.declaredSize = 5000})
                                      .Padding(100)
                                      .Build());
    const QByteArray before = fixture::ReadFile(path);
    // Reading does not throw; it gives an empty string.
    EXPECT_EQ(ReadID3v2Lyrics(path), "");
    EXPECT_THROW(WriteID3v2Lyrics(path, "new"), ID3v2Error);
    EXPECT_THROW(RemoveID3v2Lyrics(path), ID3v2Error);
    // After both refused changes the file still holds its old bytes.
    EXPECT_EQ(fixture::ReadFile(path), before);
}

}  // namespace
