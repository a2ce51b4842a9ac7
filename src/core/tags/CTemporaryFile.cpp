#include "tags/CTemporaryFile.h"

#include "model/FileError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

QByteArray NamePattern(const QByteArray& beside, const char* tag)
{
    return beside.left(beside.lastIndexOf('/') + 1) + ".quorvel-" + tag + "XXXXXX";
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
    : m_name(NamePattern(beside, tag)), m_fd(::mkostemp(m_name.data(), O_CLOEXEC))
{
    if (m_fd.get() < 0)
        throw OsError(errno);
}

CTemporaryFile::~CTemporaryFile()
{
    if (!m_named)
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
    ThrowIf(m_fd.Close());
}
