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

// The scan starts reading ahead at the first file it waits for: Preload
// says whether the start of the file came from memory.
TEST(ReadOnlyFile, PreloadTellsAReadFromTheDiskFromOneFromMemory)
{
    fixture::TestFolder folder;
    const QString path = folder.Write(QStringLiteral("song.mp3"), Pattern(40000));
    if (!fixture::EvictFromPageCache(path))
        GTEST_SKIP() << "the file system keeps files in memory";
    CReadOnlyFile cold(path);
    EXPECT_FALSE(cold.Preload(12 * 1024, 1024));
    EXPECT_EQ(cold.ReadAt(0, 40000), Pattern(40000));
    CReadOnlyFile warm(path);
    EXPECT_TRUE(warm.Preload(12 * 1024, 1024));
}

}  // namespace
