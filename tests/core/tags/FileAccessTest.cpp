/*
 * Tests for two file helpers. MakeFileWritable adds the owner's write permission. CReadWriteFile
 * reads, writes and truncates at given offsets, and throws FileError when it cannot open its path.
 */
#include "tags/FileAccess.h"

#include "fixtures/FixtureFiles.h"
#include "model/FileError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t Mode(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Only the permission bits are compared, with setuid, setgid and sticky included.
    return st.st_mode & 07777;
}

}  // namespace

TEST(MakeFileWritable, AddsOwnerWriteAndKeepsEverythingElse)
{
    QTemporaryDir dir;
    // Each case only gains 0200: setuid in 04511 survives, and 0644 and 0200 are left unchanged.
    const struct { mode_t before; mode_t after; } cases[] = {
        {0444, 0644}, {0400, 0600}, {0555, 0755}, {0000, 0200}, {04511, 04711}, {0644, 0644}, {0200, 0200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const QString path = dir.filePath("song.mp3");
        fixture::WriteFile(path, "bytes");
        const QDateTime modified = QDateTime::fromSecsSinceEpoch(1000000000);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.before), 0);

        EXPECT_TRUE(MakeFileWritable(path));
        EXPECT_EQ(Mode(path), c.after);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        // Restoring 0600 lets the contents be read back even after the 0000 case, showing the
        // bytes were untouched.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        EXPECT_EQ(fixture::ReadFile(path), "bytes");
    }
    EXPECT_FALSE(MakeFileWritable(dir.filePath("missing.mp3")));
}

TEST(CReadWriteFile, WritesTruncatesAndReportsErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.mp3");
    fixture::WriteFile(path, "0123456789");
    {
        CReadWriteFile file(path);
        // A read past the end returns only the bytes there, 2 of the 5 asked. A write at offset 10
        // extends the file to 12 bytes.
        EXPECT_EQ(file.ReadAt(8, 5), "89");
        file.WriteAt(10, "ab");
        file.WriteAt(2, "X");
        EXPECT_EQ(file.Size(), 12);
        file.Truncate(11);
        EXPECT_EQ(file.Size(), 11);
        file.Close();
    }
    EXPECT_EQ(fixture::ReadFile(path), "01X3456789a");
    try {
        CReadWriteFile missing(dir.filePath("missing.mp3"));
        ADD_FAILURE() << "opened a missing file";
    } catch (const FileError& e) {
        EXPECT_EQ(e.cause(), FileCause::fileNotFound);
    }
    EXPECT_THROW(CReadWriteFile{dir.path()}, FileError);
}
