#pragma once
// Renaming and moving files without ever replacing another file, and the
// name length the file system allows.

#include <QString>

// Moves the file `from` to `to`. Fails with OsError(EEXIST) when `to`
// already names another file; a name that already is the file's own (the
// same path, or another spelling of it on a file system that ignores letter
// case) is no failure. Across file systems the file is copied to a
// temporary name beside `to`, flushed, given its name, and only then is
// `from` removed. Every failure throws OsError with errno and leaves the
// file where it was.
void MoveFileNoReplace(const QString& from, const QString& to);

// Creates the folder `path` (its parent exists); false, with errno set, when
// it cannot or it exists already. A folder created is recorded for undo.
bool MakeFolder(const QString& path);

// `name` shortened, where its UTF-8 form is longer than a file name may be
// (255 bytes), by removing characters just before its last `tailLength`
// characters (and the blanks the cut leaves there). Names that fit come
// back unchanged.
QString FitNameLength(const QString& name, qsizetype tailLength = 0);
