#include "tags/CTemporaryFile.h"

#include "model/FileError.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

constexpr int kRandomChars = 6;

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// An unnamed file in `folder`, or -1 with errno.
int OpenUnnamed(const QByteArray& folder)
{
    return ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

// The errors that say the kernel or the file system cannot make unnamed files.
bool UnnamedUnsupported(int err)
{
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

// Creates the file in `folder`: unnamed where the file system can, else
// under `pattern` made unique, which is then stored in `name`. Returns the
// descriptor, or -1 with errno.
int CreateIn(const QByteArray& folder, const QByteArray& pattern, QByteArray& name)
{
    const int fd = OpenUnnamed(folder);
    if (fd >= 0 || !UnnamedUnsupported(errno))
        return fd;
    QByteArray candidate = pattern;
    const int named = ::mkostemp(candidate.data(), O_CLOEXEC);
    if (named >= 0)
        name = candidate;
    return named;
}

// Random letters and digits in place of the trailing X of `name`.
void FillRandom(QByteArray& name)
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (qsizetype i = name.size() - kRandomChars; i < name.size(); ++i)
        name[i] = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
}

// Gives the open unnamed file `fd` the name `name`. Returns 0 or errno.
int LinkUnnamed(int fd, const QByteArray& name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int err = errno;
    // Without /proc, a process with the capability may link the descriptor itself.
    if (err != EEXIST && ::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)
        return 0;
    return err;
}

// For the calls that return errno.
void ThrowIf(int err)
{
    if (err != 0)
        throw OsError(err);
}

// For the system calls that return -1 and set errno.
void CheckCall(int result)
{
    if (result != 0)
        throw OsError(errno);
}

}  // namespace

CTemporaryFile::CTemporaryFile(const QByteArray& beside, const char* tag)
    : m_pattern(FolderOf(beside) + "/.quorvel-" + tag + QByteArray(kRandomChars, 'X')),
      m_fd(CreateIn(FolderOf(beside), m_pattern, m_name))
{
    if (m_fd.get() < 0)
        throw OsError(errno);
    m_unnamed = m_name.isEmpty();
}

CTemporaryFile::~CTemporaryFile()
{
    if (!m_named && !m_name.isEmpty())
        ::unlink(m_name.constData());
}

void CTemporaryFile::Append(const QByteArray& bytes)
{
    ThrowIf(WriteAllAt(m_fd.get(), m_size, bytes.constData(), bytes.size()));
    m_size += bytes.size();
}

qint64 CTemporaryFile::AppendFrom(int source, qint64 from, qint64 to)
{
    QByteArray buffer(qsizetype(std::clamp<qint64>(to - from, 1, kCopyChunk)), Qt::Uninitialized);
    const qint64 start = from;
    while (from < to) {
        const ssize_t got = ::pread(source, buffer.data(), size_t(std::min<qint64>(buffer.size(), to - from)), from);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw OsError(errno);
        }
        if (got == 0)
            break;
        ThrowIf(WriteAllAt(m_fd.get(), m_size, buffer.constData(), got));
        m_size += got;
        from += got;
    }
    return from - start;
}

void CTemporaryFile::TakeOwner(const struct stat& like)
{
    if (::fchown(m_fd.get(), like.st_uid, like.st_gid) != 0 && errno != EPERM)
        throw OsError(errno);
}

void CTemporaryFile::TakeMode(const struct stat& like)
{
    CheckCall(::fchmod(m_fd.get(), like.st_mode & 07777));
}

void CTemporaryFile::TakeTimes(const struct stat& like)
{
    const struct timespec times[2] = {like.st_atim, like.st_mtim};
    CheckCall(::futimens(m_fd.get(), times));
}

void CTemporaryFile::Flush()
{
    CheckCall(::fsync(m_fd.get()));
    if (!m_unnamed)
        ThrowIf(m_fd.Close());
}

void CTemporaryFile::Link()
{
    if (!m_unnamed || !m_name.isEmpty())
        return;
    QByteArray name = m_pattern;
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        FillRandom(name);
        err = LinkUnnamed(m_fd.get(), name);
    }
    ThrowIf(err);
    m_name = name;
    ThrowIf(m_fd.Close());
}
