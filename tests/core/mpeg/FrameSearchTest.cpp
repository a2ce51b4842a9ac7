// The block-wise frame search finds the same first frame as probing every
// byte offset with two four-byte reads, on crafted and random data.

#include "MpegTestFiles.h"

#include "fixtures/MpegFixture.h"
#include "tags/TagLayout.h"

#include <gtest/gtest.h>

#include <random>

using fixture::FrameSpec;
using mpegtest::Check;

namespace {

// Where the reader's blocks end: the first holds 4 KiB of candidates, each
// next one twice as many, up to 64 KiB.
constexpr int kBoundaries[] = {4 * 1024, 12 * 1024, 28 * 1024, 60 * 1024, 124 * 1024, 188 * 1024};

// The reference: from the end of the leading tag, the first offset holding a
// valid header whose frame length later holds another; a candidate whose
// frame reaches the end of the file ends the search.
qint64 ProbeEveryOffset(const QByteArray& bytes, qint64 start)
{
    CMpgHeader probe;
    const qint64 size = bytes.size();
    for (qint64 pos = start; pos < size; ++pos) {
        const QByteArray header = bytes.mid(pos, 4);
        if (header.size() < 4 || !Check(probe, header))
            continue;
        const qint64 next = pos + probe.GetFrameSize();
        if (next >= size)
            return -1;
        const QByteArray nextHeader = bytes.mid(next, 4);
        if (nextHeader.size() == 4 && Check(probe, nextHeader))
            return pos;
    }
    return -1;
}

class FrameSearch : public testing::Test {
protected:
    // The offset the reader finds, checked against the reference.
    qint64 Search(const QByteArray& bytes)
    {
        const QString path = dir.filePath("s.mp3");
        fixture::WriteFile(path, bytes);
        const CReadOnlyFile file(path);
        CMpgHeader header;
        header.Read(file);
        EXPECT_EQ(header.GetFirstFrameOffset(), ProbeEveryOffset(bytes, PrependedTagSize(file)));
        return header.GetFirstFrameOffset();
    }

    QTemporaryDir dir;
};

// A valid header of random fields.
FrameSpec RandomSpec(std::mt19937& random)
{
    const int versions[] = {FrameSpec::mpeg1, FrameSpec::mpeg2, FrameSpec::mpeg25};
    FrameSpec s;
    s.version = versions[random() % 3];
    s.layer = 1 + int(random() % 3);
    s.bitrateIndex = 1 + int(random() % 14);
    s.sampleRateIndex = int(random() % 3);
    s.padding = random() % 2;
    s.mode = int(random() % 4);
    return s;
}

}  // namespace

TEST_F(FrameSearch, FramesAroundTheBlockBoundary)
{
    const QByteArray frames = fixture::MpegFrames(FrameSpec{}, 4);
    for (int boundary : kBoundaries) {
        for (int at : {boundary - 417, boundary - 5, boundary - 4, boundary - 3, boundary - 1, boundary,
                       boundary + 1}) {
            const QByteArray bytes = QByteArray(at, '\x55') + frames;
            EXPECT_EQ(Search(bytes), at) << boundary;
        }
    }
}

TEST_F(FrameSearch, FalseSyncWhoseNextPositionIsInTheNextBlock)
{
    // A lone header before the boundary; its next position (in the next
    // block) holds nothing, genuine frames follow later.
    FrameSpec longFrame;
    longFrame.version = FrameSpec::mpeg25;
    longFrame.layer = 2;
    longFrame.bitrateIndex = 14;
    longFrame.sampleRateIndex = 2;  // 2880 bytes
    const int boundary = kBoundaries[3];
    QByteArray bytes(boundary + 5000, '\0');
    bytes.replace(boundary - 10, 4, fixture::FrameHeader(longFrame));
    bytes += fixture::MpegFrames(FrameSpec{}, 3);
    EXPECT_EQ(Search(bytes), boundary + 5000);

    // The same lone header with a header at its next position is accepted.
    bytes.replace(boundary - 10 + 2880, 4, fixture::FrameHeader(FrameSpec{}));
    EXPECT_EQ(Search(bytes), boundary - 10);
}

TEST_F(FrameSearch, SearchStartsBehindAnOddSizedTag)
{
    // The tag (with frames in its body) shifts every block by 4097 bytes.
    QByteArray tag("ID3\x03\x00\x00\x00\x00\x1F\x77", 10);  // 4087 body bytes
    tag += fixture::MpegFrames(FrameSpec{}, 4);
    tag.resize(4097, '\0');
    const QByteArray bytes = tag + QByteArray(64 * 1024, '\xFF') + fixture::MpegFrames(FrameSpec{}, 2);
    EXPECT_EQ(Search(bytes), 4097 + 64 * 1024);
}

TEST_F(FrameSearch, CandidateReachingTheEndStopsTheSearch)
{
    // A header whose frame runs past the end ends the search, even though a
    // frame pair of shorter frames follows it.
    FrameSpec longFrame;
    longFrame.bitrateIndex = 14;  // 1044 bytes
    FrameSpec shortFrame = longFrame;
    shortFrame.version = FrameSpec::mpeg2;
    shortFrame.bitrateIndex = 1;  // 26 bytes
    const QByteArray bytes = fixture::FrameHeader(longFrame) + QByteArray(500, '\0')
        + fixture::MpegFrames(shortFrame, 3);
    EXPECT_EQ(Search(bytes), -1);
}

TEST_F(FrameSearch, RandomDataDenseWithHeaders)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 30; ++round) {
        QByteArray bytes(int(50'000 + random() % 200'000), '\0');
        for (char& b : bytes)
            b = char(random());
        // Many lone headers, and in most files one genuine pair somewhere.
        for (int i = 0; i < bytes.size() / 300; ++i)
            bytes.replace(random() % (bytes.size() - 4), 4, fixture::FrameHeader(RandomSpec(random)));
        if (round % 5 != 0) {
            const FrameSpec fields = RandomSpec(random);
            const QByteArray pair = fixture::MpegFrames(fields, 2);
            bytes.replace(random() % (bytes.size() - pair.size()), pair.size(), pair);
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << bytes.size() << " bytes");
        Search(bytes);
    }
}

TEST_F(FrameSearch, RandomHeadersOnly)
{
    // Nothing but headers back to back at random spacing: many candidates,
    // many accidental pairs.
    std::mt19937 random(99);
    for (int round = 0; round < 30; ++round) {
        QByteArray bytes;
        while (bytes.size() < kBoundaries[5])
            bytes += fixture::FrameHeader(RandomSpec(random)) + QByteArray(int(random() % 700), '\0');
        bytes.truncate(int(random() % bytes.size()));
        Search(bytes);
    }
}
