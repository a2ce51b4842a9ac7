#include "tags/TagLayout.h"

#include "fixtures/FixtureFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Id3v2Header(char major, char flags, quint32 size)
{
    QByteArray h("ID3", 3);
    h.append(major).append('\0').append(flags);
    h.append(char((size >> 21) & 0x7F)).append(char((size >> 14) & 0x7F));
    h.append(char((size >> 7) & 0x7F)).append(char(size & 0x7F));
    return h;
}

qint64 Prepended(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.mp3");
    fixture::WriteFile(path, bytes);
    CReadOnlyFile file(path);
    return PrependedTagSize(file);
}

}  // namespace

TEST(PrependedTagSize, Cases)
{
    const QByteArray audio(1000, '\x55');
    struct Case { const char* name; QByteArray bytes; qint64 expected; };
    const Case cases[] = {
        {"v2.3 tag", Id3v2Header(3, 0, 200) + QByteArray(200, 0) + audio, 210},
        {"v2.2 tag", Id3v2Header(2, 0, 50) + QByteArray(50, 0) + audio, 60},
        {"v2.4 with footer", Id3v2Header(4, 0x10, 100) + QByteArray(110, 0) + audio, 120},
        {"v2.3 ignores footer flag", Id3v2Header(3, 0x10, 100) + QByteArray(100, 0) + audio, 110},
        {"size 0x7F7F7F7F", Id3v2Header(4, 0, 0x0FFFFFFF) + audio, 10 + 1000},
        {"clamped to file", Id3v2Header(3, 0, 5000) + audio, 1010},
        {"no tag", audio, 0},
        {"version 5", Id3v2Header(5, 0, 20) + audio, 0},
        {"version 1", Id3v2Header(1, 0, 20) + audio, 0},
        {"size byte >= 0x80", [] { QByteArray h = Id3v2Header(3, 0, 20); h[9] = char(0x94); return h; }() + audio, 0},
        {"header only", Id3v2Header(3, 0, 0), 10},
        {"truncated header", Id3v2Header(3, 0, 0).left(9), 0},
        {"empty", QByteArray(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prepended(c.bytes), c.expected) << c.name;
}
