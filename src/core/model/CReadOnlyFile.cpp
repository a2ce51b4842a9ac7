/*
 * Wraps a descriptor opened at construction and reads it at absolute offsets with pread, retrying
 * on EINTR and stopping at end of file. Preload copies the file's first and last bytes into m_head
 * and m_tail. ReadAt then serves any range lying wholly inside one of them from memory and reads
 * the file otherwise. The size and stat taken at opening bound the byte-array ReadAt.
 */
#include "model/CReadOnlyFile.h"

#include "model/FileError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// A read from the page cache takes microseconds; one that takes longer
// waited for a disk or a network.
constexpr auto kSlowRead = std::chrono::milliseconds(1);

// Reads what the page cache holds of [pos, pos + n) without waiting for the
// disk: the count read, 0 when nothing of it is in memory or on an error
// (the plain read that follows reports it). Sets `unsupported` when the file
// system cannot read so.
qint64 ReadFromCache(int fd, char* buffer, qint64 n, qint64 pos, bool& unsupported)
{
    iovec io {buffer, size_t(n)};
    for (;;) {
        const ssize_t got = ::preadv2(fd, &io, 1, pos, RWF_NOWAIT);
        if (got >= 0)
            return got;
        if (errno == EINTR)
            continue;
        // EAGAIN, the answer when the range is not cached, leaves `unsupported` false, so Preload
        // judges by the bytes left over rather than by time.
        unsupported = errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS;
        return 0;
    }
}

}  // namespace

CReadOnlyFile::CReadOnlyFile(const QString& path) : CReadOnlyFile(path, O_RDONLY) {}

CReadOnlyFile::CReadOnlyFile(const QString& path, int accessMode) : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    m_fd = ::open(native.constData(), accessMode | O_CLOEXEC);
    if (m_fd < 0)
        throw FileError::FromErrno(errno, path);
    struct stat& st = m_status;
    if (::fstat(m_fd, &st) != 0) {
        // errno is saved first because close may overwrite it.
        const int err = errno;
        ::close(m_fd);
        throw FileError::FromErrno(err, path);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(m_fd);
        throw FileError(FileCause::accessDenied, path);
    }
    m_size = st.st_size;
}

CReadOnlyFile::~CReadOnlyFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CReadOnlyFile::Preload(qint64 head, qint64 tail)
{
    const auto start = std::chrono::steady_clock::now();
    QByteArray bytes(qsizetype(std::min(head, m_size)), Qt::Uninitialized);
    bool unsupported = false;
    const qint64 cached = bytes.isEmpty() ? 0 : ReadFromCache(m_fd, bytes.data(), bytes.size(), 0, unsupported);
    const qint64 rest = ReadFromFile(cached, bytes.data() + cached, bytes.size() - cached);
    bytes.truncate(qsizetype(cached + rest));
    // When RWF_NOWAIT works, the read came from memory only if the cache held the whole head (rest
    // 0). With 16384 of 65536 bytes cached, rest is 49152 and the result is false.
    const bool fromMemory = unsupported ? std::chrono::steady_clock::now() - start < kSlowRead : rest == 0;
    m_head = std::move(bytes);
    // The tail starts no earlier than the head's end, so the two buffers never overlap. Size 66000
    // with head 65536 and tail 4096 gives tailStart 65536 and a 464-byte tail; a file no longer
    // than the head gets an empty tail.
    m_tailStart = std::max(qint64(m_head.size()), m_size - tail);
    m_tail = ReadAt(m_tailStart, m_size - m_tailStart);
    return fromMemory;
}

bool CReadOnlyFile::ReadPreloaded(qint64 pos, char* buffer, qint64 n) const
{
    const auto serve = [&](const QByteArray& bytes, qint64 start) {
        // A range that straddles both buffers, or lies partly outside one, is not served here.
        if (pos < start || pos + n > start + bytes.size())
            return false;
        std::memcpy(buffer, bytes.constData() + (pos - start), size_t(n));
        return true;
    };
    return serve(m_head, 0) || serve(m_tail, m_tailStart);
}

qint64 CReadOnlyFile::ReadAt(qint64 pos, char* buffer, qint64 n) const
{
    if (pos < 0)
        throw FileError(FileCause::badSeek, m_path);
    if (n > 0 && ReadPreloaded(pos, buffer, n))
        return n;
    return ReadFromFile(pos, buffer, n);
}

qint64 CReadOnlyFile::ReadFromFile(qint64 pos, char* buffer, qint64 n) const
{
    qint64 done = 0;
    while (done < n) {
        const ssize_t got = ::pread(m_fd, buffer + done, static_cast<size_t>(n - done), pos + done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::FromErrno(errno, m_path);
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

QByteArray CReadOnlyFile::ReadAt(qint64 pos, qint64 n) const
{
    if (n <= 0 || pos >= m_size)
        return {};
    QByteArray bytes(static_cast<qsizetype>(std::min(n, m_size - pos)), Qt::Uninitialized);
    bytes.truncate(static_cast<qsizetype>(ReadAt(pos, bytes.data(), bytes.size())));
    return bytes;
}
