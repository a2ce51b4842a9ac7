#pragma once
// Small helpers of the MPEG reader tests: probe four header bytes, and read
// the display texts of bytes written to a file.

#include "mpeg/CMpgHeader.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/QtPrinters.h"

#include <QTemporaryDir>

namespace mpegtest {

inline bool Check(CMpgHeader& header, const QByteArray& four)
{
    return header.CheckHeader(quint8(four[0]), quint8(four[1]), quint8(four[2]), quint8(four[3]));
}

// Writes `bytes` to `name` in `dir` and reads it the way the directory scan does.
inline structszMpgHeader InfoOf(const QTemporaryDir& dir, const QByteArray& bytes,
                                const QString& name = QStringLiteral("a.mp3"))
{
    const QString path = dir.filePath(name);
    fixture::WriteFile(path, bytes);
    CMpgHeader header;
    header.Read(path);
    structszMpgHeader info;
    header.GetInfo(info);
    return info;
}

}  // namespace mpegtest
