#pragma once
// Write access to files: MakeFileWritable, which every tag writer calls
// first, and CReadWriteFile, the read-write counterpart of CReadOnlyFile.

#include "model/CReadOnlyFile.h"

#include <QByteArray>
#include <QString>

// Gives the owner write permission when the file lacks it, keeping the other
// permission bits; the file's contents and modification time are untouched.
// Returns true when the owner may write the file afterwards. A failure is left
// for the following open to report with its cause.
bool MakeFileWritable(const QString& path);

// A file opened for reading and writing at absolute offsets; it reads as a
// CReadOnlyFile does. The constructor calls MakeFileWritable; every failure
// throws FileError (cause from errno).
class CReadWriteFile : public CReadOnlyFile {
public:
    explicit CReadWriteFile(const QString& path);

    // Writes all of `bytes` at `pos` with one call where the system allows,
    // so a small write is never left half done.
    void WriteAt(qint64 pos, const QByteArray& bytes);
    // Cuts the file to `size` bytes in one step.
    void Truncate(qint64 size);
    // Closes the file, reporting a failure the system gives only now.
    void Close();
};
