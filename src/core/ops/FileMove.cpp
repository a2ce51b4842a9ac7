#include "ops/FileMove.h"

#include "format/FormatText.h"
#include "model/FileError.h"
#include "tags/CFileDescriptor.h"
#include "tags/CTemporaryFile.h"
#include "undo/ChangeRecorder.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowErrno() { throw OsError(errno); }

// For a file system that cannot rename without replacing: claim `to` with an
// empty file of our own, then rename over that. Returns 0 or errno.
int RenameOverPlaceholder(const char* from, const char* to)
{
    const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    if (::rename(from, to) == 0)
        return 0;
    const int err = errno;
    ::unlink(to);
    return err;
}

// Renames on one file system without replacing anything. Returns 0 or errno.
int RenameNoReplace(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno == EINVAL || errno == ENOSYS)
        return RenameOverPlaceholder(from, to);
    return errno;
}

// True when `to` is only another spelling of the directory entry `from`.
bool IsSameEntry(const char* from, const char* to)
{
    struct stat a {};
    struct stat b {};
    if (::lstat(from, &a) != 0 || ::lstat(to, &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_nlink == 1;
}

void MoveAcross(const char* from, const QByteArray& to)
{
    struct stat st {};
    if (::lstat(to.constData(), &st) == 0)
        throw OsError(EEXIST);  // checked again, without a gap, when the copy gets its name
    const CFileDescriptor in(::open(from, O_RDONLY | O_CLOEXEC));
    struct stat source {};
    if (in.get() < 0 || ::fstat(in.get(), &source) != 0)
        ThrowErrno();
    CTemporaryFile copy(to, "move-");
    copy.AppendFrom(in.get(), 0, std::numeric_limits<qint64>::max());
    copy.TakeMode(source);
    copy.TakeTimes(source);
    copy.Flush();
    copy.Link();
    if (const int err = RenameNoReplace(copy.Name().constData(), to.constData()))
        throw OsError(err);
    copy.MarkNamed();
    // The copy is in place; a source that cannot be removed would leave the
    // file twice, so the copy goes again and the move fails.
    if (::unlink(from) != 0) {
        const int err = errno;
        ::unlink(to.constData());
        throw OsError(err);
    }
}

}  // namespace

void MoveFileNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (source.isEmpty() || target.isEmpty())
        throw OsError(ENOENT);
    if (source == target) {
        struct stat st {};
        if (::lstat(source.constData(), &st) != 0)
            ThrowErrno();
        return;
    }
    if (ChangeRecorder* recorder = ChangeRecorder::Active())
        recorder->BeforeMove(from, to);
    const int err = RenameNoReplace(source.constData(), target.constData());
    if (err == 0)
        return;
    if (err == EXDEV)
        return MoveAcross(source.constData(), target);
    if (err == EEXIST && IsSameEntry(source.constData(), target.constData())) {
        if (::rename(source.constData(), target.constData()) != 0)
            ThrowErrno();
        return;
    }
    throw OsError(err);
}

bool MakeFolder(const QString& path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
        return false;
    if (ChangeRecorder* recorder = ChangeRecorder::Active())
        recorder->CreatedFolder(path);
    return true;
}

QString FitNameLength(const QString& name, qsizetype tailLength)
{
    if (name.toUtf8().size() <= NAME_MAX)
        return name;
    const QString tail = name.right(tailLength);
    QString head = name.left(name.size() - tail.size());
    while (!head.isEmpty() && (head + tail).toUtf8().size() > NAME_MAX)
        head.chop(head.size() >= 2 && head.back().isLowSurrogate() ? 2 : 1);
    return TrimmedEnd(head) + tail;
}
