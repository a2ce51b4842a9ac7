/*
 * Makes files writable and writes them at absolute offsets. Each change, whether a permission
 * change, a write or a truncation, is first announced to the active ChangeRecorder, when there is
 * one, so that a recorder failure leaves the file untouched. CReadWriteFile uses the descriptor,
 * path and size it inherits from CReadOnlyFile, and keeps m_size current after every write.
 */
#include "tags/FileAccess.h"

#include "model/FileError.h"
#include "tags/CFileDescriptor.h"
#include "undo/ChangeRecorder.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool MakeFileWritable(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return false;
    // An owner who may already write needs no change and nothing recorded.
    if (st.st_mode & S_IWUSR)
        return true;
    if (ChangeRecorder* recorder = ChangeRecorder::Active()) {
        try {
            recorder->BeforeAttributesChange(path);
        } catch (const FileError&) {
            return false;  // not recorded, so not changed
        }
    }
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits; mode 0444 becomes
    // 0644.
    return ::chmod(native.constData(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

namespace {

// Runs before the base constructor opens the file with O_RDWR; the result is ignored.
const QString& Writable(const QString& path)
{
    MakeFileWritable(path);
    return path;
}

}  // namespace

CReadWriteFile::CReadWriteFile(const QString& path) : CReadOnlyFile(Writable(path), O_RDWR) {}

void CReadWriteFile::WriteAt(qint64 pos, const QByteArray& bytes)
{
    if (pos < 0)
        throw FileError(FileCause::badSeek, m_path);
    if (ChangeRecorder* recorder = ChangeRecorder::Active())
        recorder->BeforeWrite(m_path, pos, pos + bytes.size());
    if (const int err = WriteAllAt(m_fd, pos, bytes.constData(), bytes.size()))
        throw FileError::FromErrno(err, m_path);
    // The size only grows when the write ends past the old end: for a 100-byte file, 10 bytes at
    // 95 give 105, while 10 bytes at 0 keep 100.
    m_size = std::max(m_size, pos + bytes.size());
}

void CReadWriteFile::Truncate(qint64 size)
{
    if (size < 0)
        throw FileError(FileCause::badSeek, m_path);
    if (ChangeRecorder* recorder = ChangeRecorder::Active())
        recorder->BeforeWrite(m_path, size, ChangeRecorder::kToEnd);
    // A call interrupted by a signal is retried; any other failure throws.
    while (::ftruncate(m_fd, size) != 0) {
        if (errno != EINTR)
            throw FileError::FromErrno(errno, m_path);
    }
    m_size = size;
}

void CReadWriteFile::Close()
{
    // The descriptor is cleared before closing, so a throwing close is never followed by a second
    // close of the same number.
    const int fd = m_fd;
    m_fd = -1;
    // Linux releases the descriptor even when close reports EINTR.
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        throw FileError::FromErrno(errno, m_path);
}
