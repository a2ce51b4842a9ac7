/*
 * Reads the modification time before the action and writes it back afterwards, on the path the
 * file has once the action is done.
 */
#include "ops/PreserveTimes.h"

#include "model/FileError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

void PreserveTimes(const QString& path, const std::function<void()>& action, bool preserveTime,
                   const std::function<QString()>& pathAfter)
{
    if (!preserveTime) {
        action();
        return;
    }

    struct stat before {};
    if (::stat(QFile::encodeName(path).constData(), &before) != 0)
        throw FileError::FromErrno(errno, path);

    action();

    // pathAfter is called only after the action, since a rename or move has only decided the new
    // path by then.
    QString target = pathAfter ? pathAfter() : QString();
    if (target.isEmpty())
        target = path;
    struct timespec times[2];
    times[0].tv_sec = 0;
    // With UTIME_OMIT, tv_sec is ignored.
    times[0].tv_nsec = UTIME_OMIT;  // access time: as it now is
    times[1] = before.st_mtim;      // modification time: as it was
    // A flags value of 0 follows symbolic links, so the time is set on the file a link points to.
    if (::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, 0) != 0)
        throw FileError::FromErrno(errno, target);
}
