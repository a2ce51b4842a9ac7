#include "tags/TagLayout.h"

#include <QByteArray>

#include <algorithm>

namespace {

quint32 SyncsafeSize(const char* p)
{
    return (quint32(quint8(p[0])) << 21) | (quint32(quint8(p[1])) << 14)
         | (quint32(quint8(p[2])) << 7) | quint32(quint8(p[3]));
}

}  // namespace

qint64 PrependedTagSize(const CReadOnlyFile& file)
{
    const qint64 fileSize = file.Size();
    if (fileSize < 10)
        return 0;
    char h[10];
    if (file.ReadAt(0, h, 10) != 10)
        return 0;
    if (h[0] != 'I' || h[1] != 'D' || h[2] != '3')
        return 0;
    const quint8 major = quint8(h[3]);
    if (major < 2 || major > 4)
        return 0;
    for (int i = 6; i < 10; ++i)
        if (quint8(h[i]) >= 0x80)
            return 0;
    qint64 size = 10 + qint64(SyncsafeSize(h + 6));
    if (major == 4 && (quint8(h[5]) & 0x10))
        size += 10;  // footer
    return std::min(size, fileSize);
}

AppendedTags FindAppendedTags(const CReadOnlyFile& file)
{
    (void)file;
    return {};
}
