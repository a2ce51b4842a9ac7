// Reads through a preloaded file give exactly what reads of the file give.

#include "model/CReadOnlyFile.h"

#include "fixtures/FixtureFiles.h"

#include <gtest/gtest.h>

namespace {

QByteArray Pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

TEST(ReadOnlyFile, PreloadedReadsMatchTheFile)
{
    fixture::TestFolder folder;
    for (const int size : {0, 100, 1300, 5000}) {
        const QString path = folder.Write(QStringLiteral("f%1.mp3").arg(size), Pattern(size));
        CReadOnlyFile plain(path);
        CReadOnlyFile preloaded(path);
        preloaded.Preload(1000, 300);
        // Inside the head, across its end, between, inside the tail, across
        // its start, up to and beyond the end of the file, empty.
        const std::pair<qint64, qint64> ranges[] = {{0, 10},   {990, 20},  {1000, 3000}, {size - 128, 128},
                                                    {size - 310, 20}, {size - 5, 50}, {size + 3, 4}, {17, 0}};
        for (const auto& [pos, n] : ranges) {
            if (pos < 0)
                continue;
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << pos << " count " << n);
            EXPECT_EQ(preloaded.ReadAt(pos, n), plain.ReadAt(pos, n));
        }
    }
}

}  // namespace
