// Remove Tags on real files, by tab: the ID3v1.1 tag, everything before the
// first MPEG frame, or the lyrics frames; both rows of each file re-read,
// failures recorded per file, and a failed or killed rewrite never losing
// the file.

#include "TagOpsTestSupport.h"
#include "ops/RemoveTags.h"

#include <QDir>

using namespace tagops;

namespace {

// The same audio and one ID3v1 tag are reused throughout, so the expected results are simple
// concatenations of these parts.
const QByteArray kAudio = fixture::Audio(6);
const QByteArray kId3v1 = fixture::Id3v1Tag({"Last", {}, {}, {}, {}, 2, 12});

// A ID3v2.3 tag of exactly `size` bytes holding a title.
QByteArray TagOfSize(int size)
{
    // An ID3v2.3 tag is a 10-byte header plus the frames. The TIT2 frame "Song" is 15 bytes: a
    // 10-byte frame header, 1 encoding byte and 4 text bytes. Padding fills the rest, so
    // TagOfSize(4096) pads 4071 bytes.
    return fixture::Id3v2Builder(3).Text("TIT2", "Song").Padding(size - 10 - 15).Build();
}

class RemoveTagsTest : public TagOpsTest {
protected:
    BatchResult Remove(RemoveTagsTarget target)
    {
        // Only the ID3v1 target works on the ID3v1 list. ID3v2 tag removal and lyrics removal both
        // work on the ID3v2 list.
        const TagList list = target == RemoveTagsTarget::id3v1Tag ? TagList::V1 : TagList::V2;
        return RunAll(list, RemoveTagsLabel(target),
                      [&](int row, const QString&) { RemoveTagsOfFile(model, list, row, target); });
    }
};

// Tabs 0, 1 and 2 map to the three targets. Both tag targets share one label, while lyrics has its
// own.
TEST(RemoveTagsByTab, TargetAndLabel)
{
    EXPECT_EQ(RemoveTagsTargetForTab(0), RemoveTagsTarget::id3v1Tag);
    EXPECT_EQ(RemoveTagsTargetForTab(1), RemoveTagsTarget::id3v2Tag);
    EXPECT_EQ(RemoveTagsTargetForTab(2), RemoveTagsTarget::lyrics);
    EXPECT_EQ(RemoveTagsLabel(RemoveTagsTarget::id3v1Tag), QStringLiteral("Removed All Tags"));
    EXPECT_EQ(RemoveTagsLabel(RemoveTagsTarget::id3v2Tag), QStringLiteral("Removed All Tags"));
    EXPECT_EQ(RemoveTagsLabel(RemoveTagsTarget::lyrics), QStringLiteral("Removed All Lyrics"));
}

// The leading number of the text is the position. Text with no number, and a number too large to
// parse, both give 0.
TEST(RemoveTagsByTab, HeaderPositionText)
{
    EXPECT_EQ(HeaderPositionFromText(QStringLiteral("4096 bytes")), 4096);
    EXPECT_EQ(HeaderPositionFromText(QStringLiteral("0 bytes")), 0);
    EXPECT_EQ(HeaderPositionFromText(QStringLiteral("bytes")), 0);
    EXPECT_EQ(HeaderPositionFromText(QString()), 0);
    EXPECT_EQ(HeaderPositionFromText(QStringLiteral("99999999999999999999999 bytes")), 0);
}

// a holds two ID3v1 tags stacked at the end. Only the last one goes, and re-reading the row then
// shows the earlier "First" tag. b has no tag and still counts as a success. c is read-only, yet
// its tag is removed and the file is left writable.
TEST_F(RemoveTagsTest, ID3v1TabRemovesOnlyTheLastTag)
{
    const QByteArray first = fixture::Id3v1Tag({"First", {}, {}, {}, {}, 1, 12});
    const QString stacked = folder.Write(QStringLiteral("a.mp3"), kAudio + first + kId3v1);
    const QString none = folder.Write(QStringLiteral("b.mp3"), kAudio);
    const QString readOnly = folder.Write(QStringLiteral("c.mp3"), kAudio + kId3v1);
    MakeReadOnly(readOnly);
    Load({stacked, none, readOnly});

    const BatchResult result = Remove(RemoveTagsTarget::id3v1Tag);

    EXPECT_EQ(result.succeeded, 3);
    EXPECT_EQ(ReadFile(stacked), kAudio + first);
    EXPECT_EQ(ReadFile(none), kAudio);
    EXPECT_EQ(ReadFile(readOnly), kAudio);
    EXPECT_TRUE(ModeOf(readOnly) & S_IWUSR);
    EXPECT_EQ(V1(0).title, QStringLiteral("First"));
    EXPECT_EQ(V1(2).noTag, 1);
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Removed All Tags 3 of 3 Files"));
}

TEST_F(RemoveTagsTest, ID3v2TabCutsTheTagKeepsAudioAndID3v1)
{
    // The audio starts at 4096, the exact size of the tag, so the listed header position marks
    // where to cut.
    const QString tagged = folder.Write(QStringLiteral("a.mp3"), TagOfSize(4096) + kAudio + kId3v1);
    const QString bare = folder.Write(QStringLiteral("b.mp3"), kAudio + kId3v1);
    Load({tagged, bare});
    ASSERT_EQ(V2(0).mpeg->headerPosition, QStringLiteral("4096 bytes"));
    ASSERT_EQ(V2(0).title, QStringLiteral("Song"));

    const BatchResult result = Remove(RemoveTagsTarget::id3v2Tag);

    EXPECT_EQ(result.succeeded, 2);
    EXPECT_EQ(ReadFile(tagged), kAudio + kId3v1);
    EXPECT_EQ(ReadFile(bare), kAudio + kId3v1);
    // Only the two files remain in the folder, so no temporary file is left after the rewrite.
    EXPECT_EQ(folder.Names(), (QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}));
    EXPECT_EQ(V2(0).noTag, 1);
    EXPECT_EQ(V2(0).title, QString());
    // The ID3v1 row is re-read as well: its audio now starts at byte 0 and its tag is untouched.
    EXPECT_EQ(V1(0).mpeg->headerPosition, QStringLiteral("0 bytes"));
    EXPECT_EQ(V1(0).title, QStringLiteral("Last"));
}

// A listed position that marks no audio (the file changed since it was
// listed) never says where to cut: the tag goes by its declared size.
TEST_F(RemoveTagsTest, ID3v2TabCutsTheTagBySizeWhenThePositionIsNoAudioStart)
{
    const QByteArray bytes = TagOfSize(512) + kAudio;
    // The tag ends at 512. "junk" parses to 0, 0 and 100 fall inside the tag, and 600 lies past
    // its end. None of them is where the audio starts, so each cut has to fall back on the tag's
    // declared size.
    for (const QString& position : {QStringLiteral("junk"), QStringLiteral("0 bytes"), QStringLiteral("100 bytes"),
                                    QStringLiteral("600 bytes")}) {
        const QString path = folder.Write(QStringLiteral("a.mp3"), bytes);
        Load({path});
        // The listed position is overwritten after loading, as if the file had changed since it
        // was listed.
        model.v2Rows[0]->mpeg->headerPosition = position;
        const BatchResult result = Remove(RemoveTagsTarget::id3v2Tag);
        EXPECT_EQ(result.succeeded, 1) << position.toStdString();
        EXPECT_EQ(ReadFile(path), kAudio) << position.toStdString();
    }
}

// A file with no MPEG audio behind its tag (only the tag, or audio cut
// short to a single frame) is listed at "0 bytes": its tag goes by its
// declared size. When that size does not fit the file, the file stays as it
// is and its status says why; never "OK" for a tag that stays.
TEST_F(RemoveTagsTest, ID3v2TabRemovesATagWithoutAudioBehindItOrSaysWhyNot)
{
    const QByteArray oneFrame = fixture::Audio(1);
    const QByteArray tagOnly = TagOfSize(300);
    const QByteArray cutShort = TagOfSize(300) + oneFrame + kId3v1;
    const QByteArray withFooter = fixture::Id3v2Builder(4).Text("TIT2", "Song").Footer().Build() + kId3v1;
    QByteArray beyondTheEnd = TagOfSize(300);
    // Bytes 6 to 9 hold the ID3v2 header's synchsafe size, which excludes the 10 header bytes. A
    // size of 5000 claims a tag of 5010 bytes in a 300-byte file.
    beyondTheEnd.replace(6, 4, fixture::Synchsafe(5000));
    QByteArray intoTheId3v1Tag = TagOfSize(300) + kId3v1;
    // The original size field is 290 (300 - 10). Setting it to 300 claims 310 bytes, which runs 10
    // bytes into the 128-byte ID3v1 tag behind it.
    intoTheId3v1Tag.replace(6, 4, fixture::Synchsafe(300));
    const QString paths[] = {
        folder.Write(QStringLiteral("a.mp3"), tagOnly),
        folder.Write(QStringLiteral("b.mp3"), cutShort),
        folder.Write(QStringLiteral("c.mp3"), withFooter),
        folder.Write(QStringLiteral("d.mp3"), beyondTheEnd),
        folder.Write(QStringLiteral("e.mp3"), intoTheId3v1Tag),
    };
    Load({paths[0], paths[1], paths[2], paths[3], paths[4]});
    for (int row = 0; row < 5; ++row) {
        ASSERT_EQ(V2(row).mpeg->headerPosition, QStringLiteral("0 bytes")) << row;
        // The file whose declared size runs past its end is listed as having no tag. Its removal
        // is still attempted and still fails.
        ASSERT_EQ(V2(row).noTag, row == 3 ? 1 : 0) << row;
    }

    const BatchResult result = Remove(RemoveTagsTarget::id3v2Tag);

    EXPECT_EQ(result.succeeded, 3);
    EXPECT_EQ(result.failed, 2);
    EXPECT_EQ(ReadFile(paths[0]), QByteArray());
    EXPECT_EQ(ReadFile(paths[1]), oneFrame + kId3v1);
    // The ID3v2.4 footer goes with the tag, so only the ID3v1 tag remains.
    EXPECT_EQ(ReadFile(paths[2]), kId3v1);
    EXPECT_EQ(ReadFile(paths[3]), beyondTheEnd);
    EXPECT_EQ(ReadFile(paths[4]), intoTheId3v1Tag);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Status(TagList::V2, row), QStringLiteral("OK")) << row;
        EXPECT_EQ(V2(row).noTag, 1) << row;
    }
    // b's ID3v1 row is re-read after the cut, and the tag behind the single frame is intact.
    EXPECT_EQ(V1(1).title, QStringLiteral("Last"));
    for (int row : {3, 4})
        EXPECT_EQ(Status(TagList::V2, row), QStringLiteral("ERROR: ") + FileCauseMessage(FileCause::damagedTag));
}

TEST_F(RemoveTagsTest, LyricsTabRemovesEveryUsltFrameAndKeepsTheOthers)
{
    // Two USLT frames with different languages and descriptions sit among other frames. Both go,
    // and every other frame must come out byte-equal.
    const QByteArray tag = fixture::Id3v2Builder(3)
                               .Text("TIT2", "Song")
                               .Frame("USLT", fixture::DescribedBody("eng", "", "first words"))
                               .Text("TPE1", "Singer")
                               .Frame("USLT", fixture::DescribedBody("deu", "x", "andere Worte"))
                               .Frame("COMM", fixture::DescribedBody("eng", "", "Nice"))
                               .Padding(100)
                               .Build();
    const QString path = folder.Write(QStringLiteral("a.mp3"), tag + kAudio + kId3v1);
    const QString plain = folder.Write(QStringLiteral("b.mp3"), kAudio);
    Load({path, plain});
    ASSERT_EQ(V2(0).noLyrics, 0);

    const BatchResult result = Remove(RemoveTagsTarget::lyrics);

    EXPECT_EQ(result.succeeded, 2);
    const QByteArray after = ReadFile(path);
    EXPECT_TRUE(PlainFrames(after, "USLT").isEmpty());
    EXPECT_EQ(PlainFrames(after, "TIT2"), PlainFrames(tag, "TIT2"));
    EXPECT_EQ(PlainFrames(after, "TPE1"), PlainFrames(tag, "TPE1"));
    EXPECT_EQ(PlainFrames(after, "COMM"), PlainFrames(tag, "COMM"));
    // Everything from the end of the rewritten tag onward matches the old audio and ID3v1 tag, so
    // only the tag was rewritten.
    EXPECT_EQ(after.mid(fixture::TagEnd(after)), kAudio + kId3v1);
    EXPECT_EQ(ReadFile(plain), kAudio);  // no tag, nothing written
    EXPECT_EQ(V2(0).noLyrics, 1);
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Removed All Lyrics 2 of 2 Files"));
}

TEST_F(RemoveTagsTest, VanishedAndUnreadableFilesFailAndTheBatchGoesOn)
{
    const QString a = folder.Write(QStringLiteral("a.mp3"), TagOfSize(256) + kAudio);
    const QString b = folder.Write(QStringLiteral("b.mp3"), TagOfSize(256) + kAudio);
    const QString c = folder.Write(QStringLiteral("c.mp3"), TagOfSize(256) + kAudio);
    const QString d = folder.Write(QStringLiteral("d.mp3"), TagOfSize(256) + kAudio);
    Load({a, b, c, d});
    // b disappears, and c is replaced by a folder of the same name. Both fail in their own rows,
    // while a and d before and after them are still handled.
    QFile::remove(b);
    QFile::remove(c);
    ASSERT_TRUE(QDir().mkdir(c));

    const BatchResult result = Remove(RemoveTagsTarget::id3v2Tag);

    EXPECT_EQ(result.failed, 2);
    EXPECT_EQ(Status(TagList::V2, 0), QStringLiteral("OK"));
    EXPECT_TRUE(Status(TagList::V2, 1).startsWith(QStringLiteral("ERROR: ")));
    EXPECT_TRUE(Status(TagList::V2, 2).startsWith(QStringLiteral("ERROR: ")));
    EXPECT_EQ(Status(TagList::V2, 3), QStringLiteral("OK"));
    EXPECT_EQ(ReadFile(a), kAudio);
    EXPECT_EQ(ReadFile(d), kAudio);
}

TEST_F(RemoveTagsTest, FullDiskLeavesTheOriginalAndNoTemporaryFile)
{
    const QByteArray bytes = TagOfSize(4096) + fixture::Audio(200) + kId3v1;
    const QString path = folder.Write(QStringLiteral("full.mp3"), bytes);
    Load({path});

    // With writes limited to 16 KiB, the rewritten copy of this larger file cannot be completed,
    // and the child process reports a full disk.
    EXPECT_EQ(RunWithFileSizeLimit(16 * 1024,
                                   [&] { RemoveTagsOfFile(model, TagList::V2, 0, RemoveTagsTarget::id3v2Tag); }),
              childDiskFull);

    EXPECT_EQ(ReadFile(path), bytes);
    // The original is unchanged and is the only entry in the folder, so the partial copy was
    // removed.
    EXPECT_EQ(folder.Names(), QStringList{QStringLiteral("full.mp3")});
}

TEST_F(RemoveTagsTest, KilledMidRewriteLeavesTheOldOrTheNewFile)
{
    const QByteArray audio = fixture::Audio(50000);  // about 20 MB
    const QByteArray before = TagOfSize(4096) + audio + kId3v1;
    Load({folder.Write(QStringLiteral("big.mp3"), before)});
    // The file is killed at several points during the rewrite, and each time it must hold exactly
    // the old bytes or the new ones.
    ExpectOldOrNewAfterKills(folder, QStringLiteral("big.mp3"), before, audio + kId3v1, [&] {
        RemoveTagsOfFile(model, TagList::V2, 0, RemoveTagsTarget::id3v2Tag);
    });
}

}  // namespace
