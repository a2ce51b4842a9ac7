#pragma once
// Changes to a whole file that never lose it: a rewrite goes through a
// temporary file beside the original, flushed to disk and renamed over it,
// so at any moment the path holds either the whole old file or the whole new
// one. The original is never deleted first, and the temporary file has no
// name while it is written (where the file system allows), so a process
// killed meanwhile leaves nothing behind.

#include <QByteArray>
#include <QString>

// Replaces the contents of the file at `path` by `prefix`, the file's bytes
// [keepFrom, keepTo) and `suffix`. A symbolic link is followed and its target
// rewritten. The new file keeps the old one's permission bits, and its owner
// where the process may give it. Throws FileError; the original is then
// untouched and the temporary file gone.
void RewriteFile(const QString& path, const QByteArray& prefix, qint64 keepFrom, qint64 keepTo,
                 const QByteArray& suffix);

// Writes `bytes` over the existing file's bytes from `offset` on, with one
// write call, and flushes them to disk. Throws FileError.
void OverwriteInPlace(const QString& path, qint64 offset, const QByteArray& bytes);
