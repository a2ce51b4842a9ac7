// Remove All Non-ID3 Tags on real files: every appended tag but the ID3v1.1
// tag goes, the audio and the ID3v2.x tag stay byte for byte, a file with
// nothing to strip is never written, and a rewrite that fails or is killed
// leaves the whole old file.

#include "TagOpsTestSupport.h"
#include "ops/StripNonID3Tags.h"

#include <QDir>
#include <QFileInfo>

using namespace tagops;

namespace {

const QByteArray kAudio = fixture::Audio(6);
const QByteArray kFront = fixture::Id3v2Builder(3).Text("TIT2", "Front").Padding(64).Build();
const QByteArray kId3v1 = fixture::Id3v1Tag({"Kept", {}, {}, {}, {}, 4, 17});
const QByteArray kLyrics3v1 = fixture::Lyrics3v1Tag("la la la");
const QByteArray kLyrics3v2 = fixture::Lyrics3v2Tag({{"IND", "10"}, {"LYR", "Some words"}});
const QByteArray kApe1 = fixture::ApeTag(1000, {{"Title", "Ape"}});
const QByteArray kApe2 = fixture::ApeTag(2000, {{"Artist", "Ape Artist"}});
const QByteArray kMusicMatch = fixture::MusicMatchTag();

struct StripCase {
    const char* name;
    QByteArray appended;  // the tags behind the audio, ID3v1.1 excluded
};

class StripNonID3Combinations : public TagOpsTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripNonID3Combinations, LeavesFrontAudioAndID3v1Only)
{
    for (const bool front : {false, true}) {
        for (const bool id3v1 : {false, true}) {
            SCOPED_TRACE(testing::Message() << "ID3v2 " << front << ", ID3v1 " << id3v1);
            const QByteArray head = (front ? kFront : QByteArray()) + kAudio;
            const QByteArray tail = id3v1 ? kId3v1 : QByteArray();
            const QString path = folder.Write(QStringLiteral("song.mp3"), head + GetParam().appended + tail);

            EXPECT_TRUE(StripNonID3Tags(path));
            EXPECT_EQ(ReadFile(path), head + tail);
            EXPECT_EQ(folder.Names(), QStringList{QStringLiteral("song.mp3")});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AppendedTags, StripNonID3Combinations,
    ::testing::Values(StripCase{"Lyrics3v1", kLyrics3v1}, StripCase{"Lyrics3v2", kLyrics3v2},
                      StripCase{"Ape1", kApe1}, StripCase{"Ape2", kApe2}, StripCase{"MusicMatch", kMusicMatch},
                      StripCase{"ApeThenLyrics3v2", kApe2 + kLyrics3v2},
                      StripCase{"Ape1ThenLyrics3v1", kApe1 + kLyrics3v1},
                      StripCase{"MusicMatchApeLyrics3v2", kMusicMatch + kApe2 + kLyrics3v2},
                      StripCase{"MusicMatchThenLyrics3v1", kMusicMatch + kLyrics3v1}),
    [](const testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

// A file whose ID3v2 tag declares a size ending `reach` bytes after the
// audio, in front of a Lyrics3 v2 and an ID3v1.1 tag.
struct OverlapCase {
    const char* name;
    qint64 reach;
};

class StripNonID3Overlap : public TagOpsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(StripNonID3Overlap, NeverCutsInsideTheDeclaredID3v2Tag)
{
    const QByteArray head = kFront + kAudio;
    QByteArray bytes = head + kLyrics3v2 + kId3v1;
    bytes.replace(6, 4, fixture::Synchsafe(quint32(head.size() + GetParam().reach - 10)));
    const QString path = folder.Write(QStringLiteral("song.mp3"), bytes);

    try {
        StripNonID3Tags(path);
        ADD_FAILURE() << "stripped";
    } catch (const FileError& e) {
        EXPECT_EQ(e.cause(), FileCause::tagOverlapsAppendedTags);
    }
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(folder.Names(), QStringList{QStringLiteral("song.mp3")});
}

INSTANTIATE_TEST_SUITE_P(
    DeclaredSizes, StripNonID3Overlap,
    ::testing::Values(OverlapCase{"OneByteIntoLyrics3", 1},
                      OverlapCase{"IntoTheID3v1Tag", kLyrics3v2.size() + 3},
                      OverlapCase{"ToTheEndOfTheFile", kLyrics3v2.size() + kId3v1.size()},
                      OverlapCase{"PastTheEndOfTheFile", 100000}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

class StripNonID3TagsTest : public TagOpsTest {};

// The declared ID3v2 size counts everything after the 10-byte header, so head.size() - 10 makes
// the tag end exactly where the appended tags begin. This is the zero-reach boundary of the
// overlap cases, and it must be stripped normally rather than refused.
TEST_F(StripNonID3TagsTest, ID3v2TagEndingWhereTheAppendedTagsBeginIsKept)
{
    const QByteArray head = kFront + kAudio;
    QByteArray bytes = head + kLyrics3v2 + kId3v1;
    bytes.replace(6, 4, fixture::Synchsafe(quint32(head.size() - 10)));
    const QString path = folder.Write(QStringLiteral("song.mp3"), bytes);

    EXPECT_TRUE(StripNonID3Tags(path));
    // The expected file is taken from bytes rather than kFront, because the size field in the
    // front tag was rewritten.
    EXPECT_EQ(ReadFile(path), bytes.left(head.size()) + kId3v1);
}

TEST_F(StripNonID3TagsTest, OverlappingTagIsRefusedWithAClearStatus)
{
    QByteArray bytes = kFront + kAudio + kApe2 + kId3v1;
    // A declared size equal to the whole file length ends the tag 10 bytes past the end of the
    // file, so it reaches into the APE and ID3v1 tags.
    bytes.replace(6, 4, fixture::Synchsafe(quint32(bytes.size())));
    const QString path = folder.Write(QStringLiteral("song.mp3"), bytes);
    Load({path});

    // Through the batch frame, the thrown FileError is expected to become the row's status text
    // instead of escaping.
    RunAll(TagList::V2, StripNonID3TagsLabel(),
           [&](int row, const QString&) { StripNonID3TagsOfFile(model, TagList::V2, row); });

    EXPECT_EQ(Status(TagList::V2, 0),
              QStringLiteral("ERROR: The ID3v2 tag's declared size reaches into the tags appended at the end; "
                             "removing them would cut the ID3v2 tag, so the file was left as it is."));
    EXPECT_EQ(ReadFile(path), bytes);
}

TEST_F(StripNonID3TagsTest, FileWithNothingToStripIsNotTouched)
{
    // Three files with nothing to strip: audio with only an ID3v1.1 tag, an ID3v2 tag with audio,
    // and four bytes too short to hold any tag.
    for (const QByteArray& bytes : {kAudio + kId3v1, kFront + kAudio, QByteArray("tiny")}) {
        const QString path = folder.Write(QStringLiteral("plain.mp3"), bytes);
        // A read-only file shows that no write and no change of permissions was tried.
        MakeReadOnly(path);
        const QFileInfo before(path);

        EXPECT_FALSE(StripNonID3Tags(path));
        const QFileInfo after(path);
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_EQ(ModeOf(path), mode_t(0444));  // not even made writable
        EXPECT_EQ(after.lastModified(), before.lastModified());
        // Write permission is restored so the next pass can overwrite plain.mp3.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(StripNonID3TagsTest, BatchStripsEachFileRefreshesBothRowsAndGoesOnAfterFailures)
{
    // Four kinds of file: a and d have tags to strip, b is deleted after listing, and c becomes a
    // folder. d is read-only, yet it is expected to be stripped and left writable.
    const QString a = folder.Write(QStringLiteral("a.mp3"), kFront + kAudio + kLyrics3v2 + kId3v1);
    const QString b = folder.Write(QStringLiteral("b.mp3"), kAudio + kApe2);
    const QString c = folder.Write(QStringLiteral("c.mp3"), kAudio + kLyrics3v1 + kId3v1);
    const QString d = folder.Write(QStringLiteral("d.mp3"), kAudio + kMusicMatch + kId3v1);
    MakeReadOnly(d);
    Load({a, b, c, d});
    ASSERT_EQ(V2(0).noLyrics, 0);  // the Lyrics3 tag counts as lyrics
    QFile::remove(b);              // vanishes after listing
    QFile::remove(c);
    ASSERT_TRUE(QDir().mkdir(c));  // a folder where a file was

    const BatchResult result = RunAll(TagList::V2, StripNonID3TagsLabel(), [&](int row, const QString&) {
        StripNonID3TagsOfFile(model, TagList::V2, row);
    });

    // Only a and d can succeed; the failures of b and c must not stop the run.
    EXPECT_EQ(result.succeeded, 2);
    EXPECT_EQ(Status(TagList::V2, 0), QStringLiteral("OK"));
    EXPECT_TRUE(Status(TagList::V2, 1).startsWith(QStringLiteral("ERROR: ")));
    EXPECT_TRUE(Status(TagList::V2, 2).startsWith(QStringLiteral("ERROR: ")));
    EXPECT_EQ(Status(TagList::V2, 3), QStringLiteral("OK"));
    EXPECT_EQ(ReadFile(a), kFront + kAudio + kId3v1);
    EXPECT_EQ(ReadFile(d), kAudio + kId3v1);
    EXPECT_TRUE(ModeOf(d) & S_IWUSR);
    // The status line counts the successes against all four listed files.
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Removed All Non-ID3 Tags 2 of 4 Files"));
    // Both rows show what the files now hold.
    EXPECT_EQ(V2(0).noLyrics, 1);
    EXPECT_EQ(V2(0).title, QStringLiteral("Front"));
    EXPECT_EQ(V1(0).title, QStringLiteral("Kept"));
    // The expected size text gets a comma every three digits from the right; for example 12345
    // gets one at index 2, giving "12,345". The loop stops at index 0, so "123" gets no leading
    // comma.
    QString size = QString::number((kFront + kAudio + kId3v1).size());
    for (qsizetype at = size.size() - 3; at > 0; at -= 3)
        size.insert(at, QLatin1Char(','));
    EXPECT_EQ(model.v1Rows[0]->mpeg->fileSize, size + QStringLiteral(" bytes"));
}

TEST_F(StripNonID3TagsTest, FullDiskLeavesTheOriginalAndNoTemporaryFile)
{
    // By the 20 MB for 50000 units noted below, 200 units come to roughly 80 KB, well past the 16
    // KiB cap, so writing the new copy must fail part way.
    const QByteArray bytes = fixture::Audio(200) + kApe2 + kLyrics3v2 + kId3v1;
    const QString path = folder.Write(QStringLiteral("full.mp3"), bytes);

    // The rewrite runs in a child whose file size limit is 16 KiB; it must fail with the diskFull
    // cause, not crash or report another error.
    EXPECT_EQ(RunWithFileSizeLimit(16 * 1024, [&] { StripNonID3Tags(path); }), childDiskFull);

    EXPECT_EQ(ReadFile(path), bytes);
    // Only the original is left, so the partly written copy did not remain under any name.
    EXPECT_EQ(folder.Names(), QStringList{QStringLiteral("full.mp3")});
}

TEST_F(StripNonID3TagsTest, KilledMidRewriteLeavesTheOldOrTheNewFile)
{
    // A large file makes the rewrite take long enough for the kills at the shorter delays to land
    // in the middle of it.
    const QByteArray audio = fixture::Audio(50000);  // about 20 MB
    const QString path = folder.Path(QStringLiteral("big.mp3"));
    ExpectOldOrNewAfterKills(folder, QStringLiteral("big.mp3"), audio + kLyrics3v2 + kId3v1, audio + kId3v1,
                             [&] { StripNonID3Tags(path); });
}

}  // namespace
