#pragma once
// A file opened for reading only, read at absolute offsets with pread. The
// readers of one scan share one open file, so each file is opened once.

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

class CReadOnlyFile {
public:
    // Opens `path`; throws FileError (cause from errno) when it cannot.
    explicit CReadOnlyFile(const QString& path);
    ~CReadOnlyFile();
    CReadOnlyFile(const CReadOnlyFile&) = delete;
    CReadOnlyFile& operator=(const CReadOnlyFile&) = delete;

    const QString& Path() const { return m_path; }
    qint64 Size() const { return m_size; }
    // The file's state as it was opened.
    const struct stat& Status() const { return m_status; }

    // Reads the first `head` and the last `tail` bytes now, with one read
    // each, and serves every later read that lies within them from memory:
    // the readers of one listing look at the start and the end of a file many
    // times in small pieces. Only for a file nobody writes through this object.
    // Returns false when the start of the file was not in the page cache, so
    // the read waited for the disk (or, where the file system cannot tell,
    // took longer than a read from memory does).
    bool Preload(qint64 head, qint64 tail);
    // Reads up to `n` bytes at `pos` into `buffer`; returns the count read
    // (short at the end of the file). Throws FileError on a read failure.
    qint64 ReadAt(qint64 pos, char* buffer, qint64 n) const;
    // The bytes in [pos, pos + n) that exist.
    QByteArray ReadAt(qint64 pos, qint64 n) const;

protected:
    // Opens with the given open(2) access mode, for a writable subclass.
    CReadOnlyFile(const QString& path, int accessMode);

    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
    struct stat m_status {};

private:
    // Reads [pos, pos + n) from the file itself, up to its end.
    qint64 ReadFromFile(qint64 pos, char* buffer, qint64 n) const;
    // Serves [pos, pos + n) from the preloaded bytes when they hold all of it.
    bool ReadPreloaded(qint64 pos, char* buffer, qint64 n) const;

    QByteArray m_head;  // bytes [0, m_head.size())
    QByteArray m_tail;  // bytes [m_tailStart, m_tailStart + m_tail.size())
    qint64 m_tailStart = 0;
};
