// The temporary file of every rewrite and move across file systems: it has
// no name while it is written, so a process killed meanwhile leaves nothing
// behind; it gets a hidden name only for the rename that follows.

#include "fixtures/FixtureFiles.h"
#include "model/FileError.h"
#include "tags/CTemporaryFile.h"

#include <QFile>

#include <cstdio>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

TEST(CTemporaryFile, HasNoNameUntilLinkedAndGoesAgainUnlessRenamed)
{
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "renamed" : "not renamed");
        const fixture::TestFolder folder;
        const QString target = folder.Path(QStringLiteral("song.mp3"));
        {
            CTemporaryFile temporary(Native(target), "");
            temporary.Append("new bytes");
            temporary.Flush();
            EXPECT_TRUE(folder.Names().isEmpty());
            EXPECT_TRUE(temporary.Name().isEmpty());

            temporary.Link();
            ASSERT_EQ(folder.Names().size(), 1);
            EXPECT_TRUE(folder.Names().first().startsWith(QStringLiteral(".quorvel-")));
            EXPECT_EQ(fixture::ReadFile(QFile::decodeName(temporary.Name())), QByteArray("new bytes"));
            if (renamed) {
                ASSERT_EQ(::rename(temporary.Name().constData(), Native(target).constData()), 0);
                temporary.MarkNamed();
            }
        }
        EXPECT_EQ(folder.Names(), renamed ? QStringList{QStringLiteral("song.mp3")} : QStringList());
    }
}

TEST(CTemporaryFile, MissingFolderIsAnError)
{
    const fixture::TestFolder folder;
    EXPECT_THROW(CTemporaryFile(Native(folder.Path(QStringLiteral("gone/song.mp3"))), ""), OsError);
}

// A writer killed after writing leaves no file, whatever it had written.
TEST(CTemporaryFile, KilledWriterLeavesNothing)
{
    const fixture::TestFolder folder;
    const QByteArray target = Native(folder.Path(QStringLiteral("song.mp3")));
    int written[2];
    ASSERT_EQ(::pipe(written), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        CTemporaryFile temporary(target, "");
        temporary.Append(QByteArray(1 << 20, 'x'));
        temporary.Flush();
        (void)!::write(written[1], "w", 1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    char done = 0;
    EXPECT_EQ(::read(written[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(written[0]);
    ::close(written[1]);
    EXPECT_TRUE(folder.Names().isEmpty()) << folder.Names().join(QLatin1Char(' ')).toStdString();
}

}  // namespace
