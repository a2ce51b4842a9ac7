/*
 * Holds the two ways the tag code changes a file on disk. RewriteFile resolves the path, checks
 * that it names a regular file and that the kept range lies within it, and tells an active
 * ChangeRecorder. It then has ReplaceFile build the new contents in a CTemporaryFile and rename it
 * over the target, and finally fsyncs the folder. OverwriteInPlace patches bytes of the existing
 * file through WriteAllAt. Errors are reported as FileError carrying the caller's path.
 */
#include "tags/AtomicRewrite.h"

#include "model/FileError.h"
#include "tags/CFileDescriptor.h"
#include "tags/CTemporaryFile.h"
#include "undo/ChangeRecorder.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenOrThrow(const char* name, int flags, const QString& path)
{
    const int fd = ::open(name, flags | O_CLOEXEC);
    if (fd < 0)
        throw FileError::FromErrno(errno, path);
    return fd;
}

// Writes the new file beside `target`, flushed, under its final name. It
// has a name of its own only for the moment before the rename.
void ReplaceFile(const QByteArray& target, const struct stat& status, int source, const QByteArray& prefix,
                 qint64 keepFrom, qint64 keepTo, const QByteArray& suffix, const QString& path)
{
    try {
        CTemporaryFile temporary(target, "");
        temporary.Append(prefix);
        if (temporary.AppendFrom(source, keepFrom, keepTo) != keepTo - keepFrom)
            throw FileError(FileCause::endOfFile, path);  // the file shrank under us
        temporary.Append(suffix);
        // The owner is taken before the mode because a change of owner can clear the set-id bits,
        // which TakeMode then restores.
        temporary.TakeOwner(status);
        temporary.TakeMode(status);
        temporary.Flush();
        temporary.Link();
        // Both names lie in one folder, so rename swaps the target for the new file in one step.
        if (::rename(temporary.Name().constData(), target.constData()) != 0)
            throw OsError(errno);
        // Only after this does destroying `temporary` leave the renamed file in place.
        temporary.MarkNamed();
    } catch (const OsError& e) {
        throw FileError::FromErrno(e.code(), path);
    }
}

}  // namespace

void RewriteFile(const QString& path, const QByteArray& prefix, qint64 keepFrom, qint64 keepTo,
                 const QByteArray& suffix)
{
    // realpath follows symbolic links, so the rename replaces the link's target and not the link;
    // a missing file fails here.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(QFile::encodeName(path).constData(), nullptr),
                                                               &std::free);
    if (!resolved)
        throw FileError::FromErrno(errno, path);
    const QByteArray target(resolved.get());

    const CFileDescriptor source(OpenOrThrow(target.constData(), O_RDONLY, path));
    struct stat status {};
    if (::fstat(source.get(), &status) != 0)
        throw FileError::FromErrno(errno, path);
    if (!S_ISREG(status.st_mode))
        throw FileError(FileCause::accessDenied, path);
    // keepFrom equal to keepTo is allowed and keeps none of the old bytes.
    if (keepFrom < 0 || keepTo < keepFrom || keepTo > status.st_size)
        throw FileError(FileCause::badSeek, path);

    // The recorder hears of the change before the file is touched.
    if (ChangeRecorder* recorder = ChangeRecorder::Active())
        recorder->BeforeRewrite(path, prefix.size(), keepFrom, keepTo);
    ReplaceFile(target, status, source.get(), prefix, keepFrom, keepTo, suffix, path);
    // Make the rename itself durable; the data is already on disk either way.
    const CFileDescriptor folder(::open(target.left(std::max<qsizetype>(target.lastIndexOf('/'), 1)).constData(),
                                        O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

void OverwriteInPlace(const QString& path, qint64 offset, const QByteArray& bytes)
{
    CFileDescriptor file(OpenOrThrow(QFile::encodeName(path).constData(), O_WRONLY, path));
    if (ChangeRecorder* recorder = ChangeRecorder::Active())
        recorder->BeforeWrite(path, offset, offset + bytes.size());
    int err = WriteAllAt(file.get(), offset, bytes.constData(), bytes.size());
    // The first error wins: fsync runs only after a complete write, and Close only after a
    // successful fsync.
    if (err == 0 && ::fsync(file.get()) != 0)
        err = errno;
    if (err == 0)
        err = file.Close();
    if (err != 0)
        throw FileError::FromErrno(err, path);
}
