#pragma once
// A new file written beside the file it is to replace or become, so that it
// can take that name with one rename on the same file system. It is removed
// again unless the caller marks it named.

#include "tags/CFileDescriptor.h"

#include <QByteArray>

struct stat;

class CTemporaryFile {
public:
    // Creates an empty file named `.quorvel-<tag>XXXXXX` (X random) in the
    // folder of the native path `beside`. Every failure of this class throws
    // OsError with errno.
    CTemporaryFile(const QByteArray& beside, const char* tag);
    ~CTemporaryFile();
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    const QByteArray& Name() const { return m_name; }

    // Appends `bytes`.
    void Append(const QByteArray& bytes);
    // Appends the bytes [from, to) of the open file `source`, or as many of
    // them as there are; returns the count appended.
    qint64 AppendFrom(int source, qint64 from, qint64 to);

    // Take over the owner (where the process may give it; first, as a change
    // of owner clears the set-id bits), the permission bits, or the access
    // and modification times of `like`.
    void TakeOwner(const struct stat& like);
    void TakeMode(const struct stat& like);
    void TakeTimes(const struct stat& like);

    // Flushes the file to disk and closes it.
    void Flush();
    // The file has been renamed and is no longer removed.
    void MarkNamed() { m_named = true; }

private:
    QByteArray m_name;
    CFileDescriptor m_fd;
    qint64 m_size = 0;
    bool m_named = false;
};
