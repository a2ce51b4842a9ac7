#pragma once
// A new file written beside the file it is to replace or become, so that it
// can take that name with one rename on the same file system. Where the file
// system allows it, the file is created without a name (O_TMPFILE) and gets
// one only just before that rename, so a process killed while writing it
// leaves nothing behind; elsewhere it is created under a hidden name. Unless
// the caller marks it named, the file is removed again.

#include "tags/CFileDescriptor.h"

#include <QByteArray>

struct stat;

class CTemporaryFile {
public:
    // Creates an empty file in the folder of the native path `beside`; its
    // name, once it has one, is `.quorvel-<tag>XXXXXX` (X random). Every
    // failure of this class throws OsError with errno.
    CTemporaryFile(const QByteArray& beside, const char* tag);
    ~CTemporaryFile();
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    // The file's name; empty while it has none (see Link).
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

    // Flushes the file to disk and closes it. Call it last of all but Link.
    void Flush();
    // Gives the flushed file its name, for the rename that follows at once;
    // a file named since its creation keeps its name.
    void Link();
    // The file has been renamed and is no longer removed.
    void MarkNamed() { m_named = true; }

private:
    QByteArray m_pattern;  // the folder and `.quorvel-<tag>`
    QByteArray m_name;
    CFileDescriptor m_fd;
    qint64 m_size = 0;
    bool m_unnamed = false;
    bool m_named = false;
};
