#include "tags/AtomicRewrite.h"

#include "model/FileError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

// A file descriptor that is closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now, reporting a failure that the system gives only here.
    void Close(const QString& path)
    {
        const int fd = m_fd;
        m_fd = -1;
        // Linux releases the descriptor even when close reports EINTR.
        if (::close(fd) != 0 && errno != EINTR)
            throw FileError::FromErrno(errno, path);
    }

private:
    int m_fd;
};

int OpenOrThrow(const char* name, int flags, const QString& path)
{
    const int fd = ::open(name, flags | O_CLOEXEC);
    if (fd < 0)
        throw FileError::FromErrno(errno, path);
    return fd;
}

void WriteAll(int fd, qint64 offset, const char* data, qint64 size, const QString& path)
{
    while (size > 0) {
        const ssize_t put = ::pwrite(fd, data, size_t(size), offset);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::FromErrno(errno, path);
        }
        data += put;
        offset += put;
        size -= put;
    }
}

void SyncOrThrow(int fd, const QString& path)
{
    if (::fsync(fd) != 0)
        throw FileError::FromErrno(errno, path);
}

// Copies [from, to) of `source` to `target` at `offset`.
void CopyRange(int source, qint64 from, qint64 to, int target, qint64 offset, const QString& path)
{
    QByteArray buffer(qsizetype(std::min(kCopyChunk, std::max<qint64>(to - from, 1))), Qt::Uninitialized);
    while (from < to) {
        const ssize_t got = ::pread(source, buffer.data(), size_t(std::min<qint64>(buffer.size(), to - from)), from);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::FromErrno(errno, path);
        }
        if (got == 0)
            throw FileError(FileCause::endOfFile, path);  // the file shrank under us
        WriteAll(target, offset, buffer.constData(), got, path);
        from += got;
        offset += got;
    }
}

// The temporary file of one rewrite, removed unless it was renamed.
struct TemporaryFile {
    QByteArray name;
    bool renamed = false;
    ~TemporaryFile()
    {
        if (!renamed && !name.isEmpty())
            ::unlink(name.constData());
    }
};

}  // namespace

void RewriteFile(const QString& path, const QByteArray& prefix, qint64 keepFrom, qint64 keepTo,
                 const QByteArray& suffix)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(QFile::encodeName(path).constData(), nullptr),
                                                               &std::free);
    if (!resolved)
        throw FileError::FromErrno(errno, path);
    const QByteArray target(resolved.get());

    Descriptor source(OpenOrThrow(target.constData(), O_RDONLY, path));
    struct stat status {};
    if (::fstat(source.get(), &status) != 0)
        throw FileError::FromErrno(errno, path);
    if (!S_ISREG(status.st_mode))
        throw FileError(FileCause::accessDenied, path);
    if (keepFrom < 0 || keepTo < keepFrom || keepTo > status.st_size)
        throw FileError(FileCause::badSeek, path);

    TemporaryFile temporary;
    QByteArray name = target.left(target.lastIndexOf('/') + 1) + ".quorvel-XXXXXX";
    Descriptor out(::mkostemp(name.data(), O_CLOEXEC));
    if (out.get() < 0)
        throw FileError::FromErrno(errno, path);
    temporary.name = name;

    WriteAll(out.get(), 0, prefix.constData(), prefix.size(), path);
    CopyRange(source.get(), keepFrom, keepTo, out.get(), prefix.size(), path);
    WriteAll(out.get(), prefix.size() + keepTo - keepFrom, suffix.constData(), suffix.size(), path);
    // Owner first: a change of owner clears the set-id bits that the mode then restores.
    if (::fchown(out.get(), status.st_uid, status.st_gid) != 0 && errno != EPERM)
        throw FileError::FromErrno(errno, path);
    if (::fchmod(out.get(), status.st_mode & 07777) != 0)
        throw FileError::FromErrno(errno, path);
    SyncOrThrow(out.get(), path);
    out.Close(path);

    if (::rename(name.constData(), target.constData()) != 0)
        throw FileError::FromErrno(errno, path);
    temporary.renamed = true;
    // Make the rename itself durable; the data is already on disk either way.
    const Descriptor folder(::open(target.left(std::max<qsizetype>(target.lastIndexOf('/'), 1)).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

void OverwriteInPlace(const QString& path, qint64 offset, const QByteArray& bytes)
{
    Descriptor file(OpenOrThrow(QFile::encodeName(path).constData(), O_WRONLY, path));
    WriteAll(file.get(), offset, bytes.constData(), bytes.size(), path);
    SyncOrThrow(file.get(), path);
    file.Close(path);
}
