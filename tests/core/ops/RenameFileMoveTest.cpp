// MoveFileNoReplace and FitNameLength: the file-system half of renaming.

#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/ParamNames.h"
#include "fixtures/QtPrinters.h"
#include "model/FileError.h"
#include "ops/FileMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns the OsError thrown by MoveFileNoReplace into its errno code. A move without an exception
// gives 0.
int MoveError(const QString& from, const QString& to)
{
    try {
        MoveFileNoReplace(from, to);
    } catch (const OsError& e) {
        return e.code();
    }
    return 0;
}

// Each test starts with a holding "first" and with b as a free name in a fresh temporary folder.
class FileMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        a = dir.filePath(QStringLiteral("a.mp3"));
        b = dir.filePath(QStringLiteral("b.mp3"));
        fixture::WriteFile(a, "first");
    }

    QTemporaryDir dir;
    QString a;
    QString b;
};

TEST_F(FileMoveTest, MovesToAFreeName)
{
    EXPECT_EQ(MoveError(a, b), 0);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(fixture::ReadFile(b), QByteArray("first"));
}

TEST_F(FileMoveTest, NeverReplacesAnotherFile)
{
    fixture::WriteFile(b, "second");
    // EEXIST is returned, and both files keep their contents: the move never replaces another
    // file.
    EXPECT_EQ(MoveError(a, b), EEXIST);
    EXPECT_EQ(fixture::ReadFile(a), QByteArray("first"));
    EXPECT_EQ(fixture::ReadFile(b), QByteArray("second"));
}

TEST_F(FileMoveTest, AHardLinkOfTheSameFileIsStillAnotherName)
{
    // b becomes a second name of a's own file. The move still refuses it with EEXIST and keeps
    // both names.
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    EXPECT_EQ(MoveError(a, b), EEXIST);
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
}

TEST_F(FileMoveTest, ItsOwnNameIsNoFailure)
{
    EXPECT_EQ(MoveError(a, a), 0);
    // The doubled slash names the same file, and such a move also counts as no failure.
    EXPECT_EQ(MoveError(a, dir.path() + QStringLiteral("//a.mp3")), 0);
    EXPECT_EQ(fixture::ReadFile(a), QByteArray("first"));
}

TEST_F(FileMoveTest, MissingSourceFails)
{
    EXPECT_EQ(MoveError(b, dir.filePath(QStringLiteral("c.mp3"))), ENOENT);
    EXPECT_EQ(MoveError(b, b), ENOENT);
    // An empty target gives ENOENT and leaves a where it was.
    EXPECT_EQ(MoveError(a, QString()), ENOENT);
    EXPECT_TRUE(QFileInfo::exists(a));
}

// A folder on another file system than the test folder, or none.
QString OtherFileSystemFolder(const QString& near)
{
    struct stat here {};
    struct stat there {};
    // Returns empty when either stat fails, when /dev/shm is on the same device as `near`, or when
    // /dev/shm is not writable. In any of these cases no move across file systems can be tested.
    if (::stat(QFile::encodeName(near).constData(), &here) != 0 || ::stat("/dev/shm", &there) != 0
        || here.st_dev == there.st_dev || ::access("/dev/shm", W_OK) != 0)
        return {};
    return QStringLiteral("/dev/shm");
}

class CrossFileSystemMoveTest : public FileMoveTest {
protected:
    void SetUp() override
    {
        FileMoveTest::SetUp();
        const QString other = OtherFileSystemFolder(dir.path());
        // Without a second file system the cross-file-system tests are skipped rather than failed.
        if (other.isEmpty())
            GTEST_SKIP() << "no second file system to move to";
        far = std::make_unique<QTemporaryDir>(other + QStringLiteral("/quorvel-test-XXXXXX"));
        ASSERT_TRUE(far->isValid());
        target = far->filePath(QStringLiteral("moved.mp3"));
    }

    QStringList FarEntries() const
    {
        // Hidden entries are listed too, so a leftover copy would show however it is named.
        return QDir(far->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<QTemporaryDir> far;
    QString target;
};

TEST_F(CrossFileSystemMoveTest, CopiesWithPermissionsAndTimeThenRemovesTheSource)
{
    const QByteArray source = QFile::encodeName(a);
    ASSERT_EQ(::chmod(source.constData(), 0640), 0);
    // The first timespec is the access time and the second the modification time. The test then
    // checks that the modification time, 1200000000, survives the copy.
    const struct timespec times[2] = {{1000000000, 0}, {1200000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, source.constData(), times, 0), 0);

    EXPECT_EQ(MoveError(a, target), 0);

    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(fixture::ReadFile(target), QByteArray("first"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
    // Only the moved file is in the far folder, so no extra copy remains there.
    EXPECT_EQ(FarEntries(), QStringList({QStringLiteral("moved.mp3")}));
}

TEST_F(CrossFileSystemMoveTest, NeverReplacesAnotherFileAndLeavesNoCopy)
{
    fixture::WriteFile(target, "second");
    EXPECT_EQ(MoveError(a, target), EEXIST);
    EXPECT_EQ(fixture::ReadFile(a), QByteArray("first"));
    EXPECT_EQ(fixture::ReadFile(target), QByteArray("second"));
    // Only the existing "moved.mp3" is listed, so the refused move left no copy of a behind.
    EXPECT_EQ(FarEntries(), QStringList({QStringLiteral("moved.mp3")}));
}

TEST_F(CrossFileSystemMoveTest, SourceThatCannotBeRemovedKeepsTheFileWhereItWas)
{
    const QByteArray source = QFile::encodeName(dir.path());
    // With its folder at 0555, a cannot be unlinked. The far folder is made writable for the
    // unprivileged child, which must see EACCES and an empty far folder.
    ASSERT_EQ(::chmod(source.constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(far->path()).constData(), 0777), 0);
    const int result = fixture::RunWithoutPrivileges([&] {
        return MoveError(a, target) == EACCES && FarEntries().isEmpty() ? 0 : 1;
    });
    ::chmod(source.constData(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fixture::ReadFile(a), QByteArray("first"));
    EXPECT_TRUE(FarEntries().isEmpty());
}

struct FitCase {
    const char* what;
    QString name;
    // The number of trailing characters that FitNameLength keeps whole, such as the extension.
    qsizetype tail;
    QString expected;
};

class FitNameLengthCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitNameLengthCases, KeepsTheTailAndFits)
{
    const FitCase& c = GetParam();
    const QString fitted = FitNameLength(c.name, c.tail);
    EXPECT_EQ(fitted, c.expected);
    // Every result fits 255 bytes of UTF-8, whatever the letters.
    EXPECT_LE(fitted.toUtf8().size(), 255);
}

const QString kE = QString(QChar(0x00E9));                                   // 2 bytes
const QString kClef = QString::fromUtf8("\xF0\x9D\x84\x9E");                 // 4 bytes, 2 UTF-16 units

// Traces: 252 a's plus ".mp3" is 256 bytes, so one a goes. The tail " - 128 kbps.mp3" takes 15
// bytes and leaves 240, which is 120 two-byte letters. 255 / 4 is 63 clefs (252 bytes), and no
// surrogate pair is split. In "blank left by the cut", removing the extra byte leaves 250 a's plus
// a blank, and the blank goes too.
INSTANTIATE_TEST_SUITE_P(
    Names, FitNameLengthCases,
    ::testing::Values(
        FitCase{"fits", QString(251, QLatin1Char('a')) + ".mp3", 4, QString(251, QLatin1Char('a')) + ".mp3"},
        FitCase{"one byte over", QString(252, QLatin1Char('a')) + ".mp3", 4, QString(251, QLatin1Char('a')) + ".mp3"},
        FitCase{"two-byte letters", kE.repeated(200) + " - 128 kbps.mp3", 15, kE.repeated(120) + " - 128 kbps.mp3"},
        FitCase{"pairs are not split", kClef.repeated(100), 0, kClef.repeated(63)},
        FitCase{"blank left by the cut", QString(250, QLatin1Char('a')) + " b" + ".mp3", 4,
                QString(250, QLatin1Char('a')) + ".mp3"},
        FitCase{"folder name", QString(300, QLatin1Char('x')), 0, QString(255, QLatin1Char('x'))}),
    [](const auto& info) { return fixture::ParamName(QString::fromLatin1(info.param.what)); });

}  // namespace
