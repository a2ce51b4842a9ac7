/*
 * Tests for stripping an ID3v2 tag from the front of an MP3 and for the file rewrite underneath
 * it. RemoveID3v2Tag takes a path and the position where audio was found. When an MPEG frame
 * starts right behind the whole tag, everything before that position goes. Otherwise the tag's
 * declared size decides, and a size that ends nowhere valid is refused with a FileError.
 * RewriteFile swaps the bytes before and after a kept range. The tests check that the rewrite
 * keeps permission bits, follows links and leaves no temporary file behind, whether it succeeds,
 * meets a read-only folder or runs out of disk.
 */
#include "tags/AtomicRewrite.h"
#include "tags/ID3v2Tag.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"
#include "model/FileError.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using fixture::Id3v2Builder;

namespace {

// Each test gets a fresh folder; its listing is compared against the one expected name to show
// that no temporary file survived a rewrite.
class ID3v2Rewrite : public ::testing::Test {
protected:
    fixture::TestFolder folder;
};

mode_t ModeOf(const QString& path)
{
    struct stat status {};
    // stat follows links, so a link reports its target's mode; a failed stat adds a test failure
    // and leaves the mode at zero.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask keeps the permission bits plus setuid, setgid and sticky, and drops the file-type
    // bits, so a regular file set to 0600 compares equal to 0600.
    return status.st_mode & 07777;
}

// --- removing everything before the audio ---

TEST_F(ID3v2Rewrite, RemoveTagCutsEverythingBeforeTheHeaderPosition)
{
    // The padding is the target 4096 less the 10-byte tag header and the 16 bytes of the TIT2
    // frame, so the tag comes out at exactly 4096 bytes, as the assert checks.
    const QByteArray tag = Id3v2Builder(3).Text("TIT2", "Title").Padding(4096 - 10 - 16).Build();
    ASSERT_EQ(tag.size(), 4096);
    const QByteArray rest = fixture::Audio() + fixture::Id3v1Tag();
    // Run once with the audio right behind the tag and once with 300 junk bytes in between; the
    // junk must go along with the tag.
    for (const QByteArray& junk : {QByteArray(), QByteArray(300, '\x01')}) {
        const QString path = folder.Write("song.mp3", tag + junk + rest);
        // A mode other than the default shows that the rewritten file takes over the old
        // permissions.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        // The position is where the audio starts: 4096 without junk, 4096 + 300 = 4396 with it.
        EXPECT_TRUE(RemoveID3v2Tag(path, tag.size() + junk.size()));
        EXPECT_EQ(fixture::ReadFile(path), rest);
        EXPECT_EQ(ModeOf(path), 0600u);
        EXPECT_EQ(folder.Names(), QStringList {"song.mp3"});
    }
}

// A position that marks no MPEG frame behind the whole tag never says where
// to cut (a frame sync inside the tag, a position inside a frame, stale
// positions): the tag goes by its declared size, the audio stays whole.
TEST_F(ID3v2Rewrite, RemoveTagCutsTheTagBySizeWithoutAnMpegFrameAtThePosition)
{
    // A frame sync inside the tag, at byte 31.
    const QByteArray tag = Id3v2Builder(3).Frame("PRIV", QByteArray("x\0\xff\xfb\x90\x00", 6)).Padding(100).Build();
    // Each case starts from the same bytes, so every position below is measured against the tag
    // and the audio as laid out here.
    const QByteArray bytes = tag + fixture::Audio();
    struct Case {
        const char* name;
        qint64 position;
    };
    const Case cases[] = {
        {"no audio found", 0},
        {"negative position", -5},
        {"position one byte off", tag.size() + 1},
        {"position inside an audio frame", tag.size() + 5},
        {"position inside the tag", 31},
        {"position at the end", bytes.size()},
        {"position beyond the end", bytes.size() + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.Write("song.mp3", bytes);
        // Every case, including a negative position and one past the end of the file, must succeed
        // and leave exactly the audio.
        EXPECT_TRUE(RemoveID3v2Tag(path, c.position));
        EXPECT_EQ(fixture::ReadFile(path), fixture::Audio());
    }
}

// When no ID3v2 tag and no valid cut exist, or the name does not end in .mp3, the call returns
// false and the file is left untouched.
TEST_F(ID3v2Rewrite, RemoveTagLeavesAFileWithoutTagOrAudioAtThePosition)
{
    const QByteArray tag = Id3v2Builder(3).Text("TIT2", "Title").Build();
    const QByteArray bare = QByteArray(40, '\x01') + fixture::Audio();
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        qint64 position;
    };
    const Case cases[] = {
        {"audio at the start", "song.mp3", fixture::Audio(), 0},
        {"junk before the audio, no position", "song.mp3", bare, 0},
        {"junk before the audio, position inside it", "song.mp3", bare, 20},
        {"not an MP3 name", "song.txt", tag + fixture::Audio(), tag.size()},
        {"not an MP3 name, no audio", "song.txt", tag, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.Write(c.file, c.bytes);
        // false, not a FileError: a thrown exception here would escape the loop and fail the test.
        EXPECT_FALSE(RemoveID3v2Tag(path, c.position));
        EXPECT_EQ(fixture::ReadFile(path), c.bytes);
    }
    // The extension check ignores case: the same bytes under song.MP3 are stripped.
    const QString upperCase = folder.Write("song.MP3", tag + fixture::Audio());
    EXPECT_TRUE(RemoveID3v2Tag(upperCase, tag.size()));
    EXPECT_EQ(fixture::ReadFile(upperCase), fixture::Audio());
}

// Without audio behind it, a tag goes by the size its header declares; when
// that size gives no end inside the file before its appended tags, the file
// is refused and stays as it was.
TEST_F(ID3v2Rewrite, RemoveTagWithoutAudioRefusesATagWhoseSizeDoesNotFit)
{
    const QByteArray tag = Id3v2Builder(3).Text("TIT2", "Title").Padding(50).Build();
    // Overwrites header bytes 6 to 9, the synchsafe tag size, with a chosen value; the declared
    // size excludes the 10-byte header.
    const auto declaring = [&tag](quint32 size) {
        QByteArray bytes = tag;
        bytes.replace(6, 4, fixture::Synchsafe(size));
        return bytes;
    };
    QByteArray unknownVersion = tag;
    // Header byte 3 is the major version; 5 is a version the remover does not know.
    unknownVersion[3] = '\x05';
    QByteArray sizeNotSynchsafe = tag;
    // A synchsafe byte never has its top bit set, so 0x80 in the last size byte makes the size
    // invalid.
    sizeNotSynchsafe[9] = '\x80';
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Declaring the full tag size puts the declared end 10 bytes past the tag, since the header is
    // not counted: past the end of the file, inside the 128-byte ID3v1 tag, or, with 20 more, 30
    // bytes into the Lyrics3 tag.
    const Case cases[] = {
        {"declared beyond the end", declaring(quint32(tag.size()))},
        {"declared into the ID3v1 tag", declaring(quint32(tag.size())) + fixture::Id3v1Tag()},
        {"declared into a Lyrics3 tag", declaring(quint32(tag.size()) + 20) + fixture::Lyrics3v2Tag({{"LYR", "la"}})},
        {"unknown version", unknownVersion + fixture::Id3v1Tag()},
        {"size not synchsafe", sizeNotSynchsafe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.Write("song.mp3", c.bytes);
        try {
            // Position 0 stands for no audio found, so only the declared size can say where the
            // tag ends.
            RemoveID3v2Tag(path, 0);
            ADD_FAILURE() << "removed";
        } catch (const FileError& error) {
            EXPECT_EQ(error.cause(), FileCause::damagedTag);
        }
        EXPECT_EQ(fixture::ReadFile(path), c.bytes);
    }
    // The same tags with audio behind them go with everything up to the audio.
    const QString withAudio = folder.Write("song.mp3", unknownVersion + fixture::Audio());
    EXPECT_TRUE(RemoveID3v2Tag(withAudio, unknownVersion.size()));
    EXPECT_EQ(fixture::ReadFile(withAudio), fixture::Audio());
}

TEST_F(ID3v2Rewrite, RemoveTagRewritesTheTargetOfALink)
{
    const QByteArray tag = Id3v2Builder(4).Text("TIT2", "Title").Build();
    const QString target = folder.Write("song.mp3", tag + fixture::Audio());
    const QString link = folder.Path("link.mp3");
    // The link is relative, so it resolves inside the test folder.
    ASSERT_EQ(::symlink("song.mp3", QFile::encodeName(link).constData()), 0);
    EXPECT_TRUE(RemoveID3v2Tag(link, tag.size()));
    EXPECT_EQ(fixture::ReadFile(target), fixture::Audio());
    // The link survives as a link and still names the rewritten target, rather than being replaced
    // by a plain file.
    EXPECT_EQ(QFile::symLinkTarget(link), target);
}

// --- the rewrite itself ---

TEST_F(ID3v2Rewrite, RewriteJoinsPrefixKeptBytesAndSuffix)
{
    // Large enough that the kept range is copied in several pieces, not one read.
    const QByteArray large = fixture::Audio(6000);  // a few chunks of the copy
    const QString path = folder.Write("song.mp3", "HEAD" + large + "TAIL");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    // Bytes 4 up to 4 + 6000 are kept; the 4-byte "HEAD" and "TAIL" are replaced by the longer new
    // prefix and suffix.
    RewriteFile(path, "new head", 4, 4 + large.size(), "new tail");
    EXPECT_EQ(fixture::ReadFile(path), "new head" + large + "new tail");
    EXPECT_EQ(ModeOf(path), 0604u);
    EXPECT_EQ(folder.Names(), QStringList {"song.mp3"});
}

TEST_F(ID3v2Rewrite, RewriteFailuresLeaveTheFileAndNoTemporary)
{
    const QString path = folder.Write("song.mp3", "0123456789");
    // Cases in order: a kept range ending past the 10-byte file, an end before the start, a
    // missing file, and the folder itself as the path.
    EXPECT_THROW(RewriteFile(path, "x", 5, 11, {}), FileError);
    EXPECT_THROW(RewriteFile(path, "x", 6, 5, {}), FileError);
    EXPECT_THROW(RewriteFile(folder.Path("missing.mp3"), "x", 0, 0, {}), FileError);
    EXPECT_THROW(RewriteFile(folder.Path({}), "x", 0, 0, {}), FileError);
    EXPECT_EQ(fixture::ReadFile(path), "0123456789");
    EXPECT_EQ(folder.Names(), QStringList {"song.mp3"});
}

TEST_F(ID3v2Rewrite, FolderWithoutWritePermissionIsReported)
{
    const QString path = folder.Write("song.mp3", "0123456789");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    // The file stays writable but the folder does not, so a rewrite that needs a new file beside
    // the old one must fail with accessDenied.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.Path({})).constData(), 0555), 0);
    // The lambda's return value comes back as the result, so the mapping of 0, 1 and 2 is decided
    // inside the privilege drop.
    const int result = fixture::RunWithoutPrivileges([&] {
        try {
            RewriteFile(path, "x", 0, 10, {});
        } catch (const FileError& error) {
            return error.cause() == FileCause::accessDenied ? 0 : 2;
        }
        return 1;
    });
    // The folder is made writable again before any expectation, so a failing check does not leave
    // it read-only.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.Path({})).constData(), 0755), 0);
    EXPECT_EQ(result, 0) << "1: written anyway, 2: another cause";
    EXPECT_EQ(fixture::ReadFile(path), "0123456789");
    EXPECT_EQ(folder.Names(), QStringList {"song.mp3"});
}

TEST_F(ID3v2Rewrite, FullDiskDuringTheRewriteLeavesTheOriginal)
{
    const QByteArray bytes = Id3v2Builder(3).Text("TIT2", "Title").Build() + fixture::Audio(20) + fixture::Id3v1Tag();
    const QString path = folder.Write("song.mp3", bytes);
    // The child may write no file beyond 4 KiB: writing the new file fails
    // as on a full disk.
    const int result = fixture::RunInChildProcess([&] {
        // With SIGXFSZ ignored, writing past the limit fails with an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits of 4096 bytes cap the size of any file the child writes.
        const rlimit limit {4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        try {
            // A 3000-character comment outgrows the tag's space, so the new file has to be written
            // in full and crosses the limit.
            WriteID3v2Fields(path, {.comment = QString(3000, u'c')});
        } catch (const FileError& error) {
            return error.cause() == FileCause::diskFull ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(result, 0) << "1: written, 2: another error, 3: no limit";
    EXPECT_EQ(fixture::ReadFile(path), bytes);
    EXPECT_EQ(folder.Names(), QStringList {"song.mp3"});
}

}  // namespace
