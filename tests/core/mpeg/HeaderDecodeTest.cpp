// Decoding of single frame headers: acceptance, bitrate and sample-rate
// tables, frame sizes, mode and emphasis texts.

#include "MpegTestFiles.h"

#include "fixtures/MpegFixture.h"

#include <gtest/gtest.h>

#include <array>

using fixture::FrameSpec;
using mpegtest::Check;

namespace {

// Builds a FrameSpec from the given fields only; mode, emphasis, CRC and the other flags keep
// whatever FrameSpec defaults to, so each case differs from the default header only in what is
// passed here.
FrameSpec Fields(int version, int layer, int bitrateIndex, int sampleRateIndex = 0, bool padding = false)
{
    FrameSpec s;
    s.version = version;
    s.layer = layer;
    s.bitrateIndex = bitrateIndex;
    s.sampleRateIndex = sampleRateIndex;
    s.padding = padding;
    return s;
}

// Only the three accepted version values, with the reserved one left out, so the loops that use
// this list build headers that must all be accepted.
constexpr int kVersions[] = {FrameSpec::mpeg1, FrameSpec::mpeg2, FrameSpec::mpeg25};

}  // namespace

// The reader and the fixture are each checked against the same hand-written rows, so neither can
// pass by agreeing with the other.
TEST(HeaderDecode, BitrateTables)
{
    // Bitrate indices 1 to 14 of ISO/IEC 11172-3 and 13818-3; MPEG 2.5 uses
    // the MPEG 2 rows.
    using Row = std::array<int, 14>;
    const Row mpeg1L1 = {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
    const Row mpeg1L2 = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
    const Row mpeg1L3 = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    const Row mpeg2L1 = {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
    const Row mpeg2L23 = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    // Each case holds a reference to one of the rows above, which live until the end of the test.
    struct Case { int version; int layer; const Row& kbps; };
    const Case cases[] = {
        {FrameSpec::mpeg1, 1, mpeg1L1},  {FrameSpec::mpeg1, 2, mpeg1L2},
        {FrameSpec::mpeg1, 3, mpeg1L3},  {FrameSpec::mpeg2, 1, mpeg2L1},
        {FrameSpec::mpeg2, 2, mpeg2L23}, {FrameSpec::mpeg2, 3, mpeg2L23},
        {FrameSpec::mpeg25, 1, mpeg2L1}, {FrameSpec::mpeg25, 2, mpeg2L23},
        {FrameSpec::mpeg25, 3, mpeg2L23},
    };
    // One header is reused for every case, so each expectation reads what the latest Check
    // decoded.
    CMpgHeader header;
    for (const Case& c : cases) {
        for (int index = 1; index <= 14; ++index) {
            // Indices 1 to 14 map to row slots 0 to 13 through index - 1; for example, index 9 of
            // MPEG 1 Layer III reads mpeg1L3[8], which is 128.
            const FrameSpec fields = Fields(c.version, c.layer, index);
            SCOPED_TRACE(testing::Message() << "version bits " << c.version << " layer " << c.layer
                                            << " index " << index);
            // ASSERT ends the test on a rejected header, so the bitrate is never read from a
            // header that failed.
            ASSERT_TRUE(Check(header, fixture::FrameHeader(fields)));
            EXPECT_EQ(header.GetBitrate(), c.kbps[index - 1]);
            EXPECT_EQ(fixture::BitrateKbps(fields), c.kbps[index - 1]);
        }
        // Free format and the bad index are never accepted.
        EXPECT_FALSE(Check(header, fixture::FrameHeader(Fields(c.version, c.layer, 0))));
        // Index 0 is free format and index 15 is the bad index; neither has a row, and both must
        // be refused in every version and layer.
        EXPECT_FALSE(Check(header, fixture::FrameHeader(Fields(c.version, c.layer, 15))));
    }
}

TEST(HeaderDecode, SampleRates)
{
    struct Case { int version; std::array<int, 3> hz; };
    const Case cases[] = {
        {FrameSpec::mpeg1, {44100, 48000, 32000}},
        {FrameSpec::mpeg2, {22050, 24000, 16000}},
        {FrameSpec::mpeg25, {11025, 12000, 8000}},
    };
    CMpgHeader header;
    for (const Case& c : cases) {
        for (int index = 0; index < 3; ++index) {
            // Layer III and bitrate index 5 stay fixed, so only the sample-rate index changes
            // between checks.
            const FrameSpec fields = Fields(c.version, 3, 5, index);
            ASSERT_TRUE(Check(header, fixture::FrameHeader(fields)));
            EXPECT_EQ(header.GetSampleRate(), c.hz[index]);
            EXPECT_EQ(fixture::SampleRateHz(fields), c.hz[index]);
        }
        EXPECT_FALSE(Check(header, fixture::FrameHeader(Fields(c.version, 3, 5, 3))));
        // The refused index 3 must leave the sample rate at 0, not the rate from the previous
        // accepted header.
        EXPECT_EQ(header.GetSampleRate(), 0);
    }
}

TEST(HeaderDecode, RejectsReservedAndBrokenFields)
{
    CMpgHeader header;
    const FrameSpec good;
    ASSERT_TRUE(Check(header, fixture::FrameHeader(good)));

    // Each copy of the accepted header changes exactly one field to a reserved value, so any
    // refusal can come only from that field.
    FrameSpec reservedVersion = good;
    reservedVersion.version = FrameSpec::reserved;
    FrameSpec reservedLayer = good;
    reservedLayer.layer = 0;
    FrameSpec reservedEmphasis = good;
    reservedEmphasis.emphasis = 2;
    for (const FrameSpec& s : {reservedVersion, reservedLayer, reservedEmphasis})
        EXPECT_FALSE(Check(header, fixture::FrameHeader(s)));
    // The reserved emphasis still has its text.
    EXPECT_EQ(header.GetEmphasisText(), "reserved");

    // Any of the eleven sync bits missing.
    for (int bit = 21; bit <= 31; ++bit) {
        // Clears one of the top eleven bits of the 32-bit header word; bit 31 is the high bit of
        // the first byte.
        const quint32 bits = fixture::HeaderBits(good) & ~(1u << bit);
        // Each shift brings one byte of the word into the low eight bits, starting with the first
        // byte from bits 24 to 31.
        EXPECT_FALSE(header.CheckHeader(bits >> 24, bits >> 16, bits >> 8, bits)) << "bit " << bit;
    }
}

TEST(HeaderDecode, FrameSizesFollowTheStandard)
{
    struct Case { const char* what; FrameSpec fields; int bytes; };
    // Version is given as its raw two bits here: 3 for MPEG 1, 2 for MPEG 2 and 0 for MPEG 2.5.
    // For example, 144 * 128000 / 44100 = 417.96 truncates to 417, and padding adds one byte for
    // 418. For Layer I, 8 slots of four bytes give 32, and padding adds one slot for 36.
    const Case cases[] = {
        {"MPEG 1 L3 128 kbps 44100 Hz", Fields(3, 3, 9, 0), 417},
        {"MPEG 1 L3 128 kbps 44100 Hz padded", Fields(3, 3, 9, 0, true), 418},
        // 128000 / 48000 * 144 is 383.99999... in floating point.
        {"MPEG 1 L3 128 kbps 48000 Hz", Fields(3, 3, 9, 1), 384},
        {"MPEG 1 L3 320 kbps 32000 Hz padded", Fields(3, 3, 14, 2, true), 1441},
        {"MPEG 1 L2 384 kbps 32000 Hz", Fields(3, 2, 14, 2), 1728},
        // Layer I counts whole four-byte slots: 12 * 32000 / 44100 = 8 slots.
        {"MPEG 1 L1 32 kbps 44100 Hz", Fields(3, 1, 1, 0), 32},
        {"MPEG 1 L1 32 kbps 44100 Hz padded", Fields(3, 1, 1, 0, true), 36},
        {"MPEG 1 L1 448 kbps 32000 Hz", Fields(3, 1, 14, 2), 672},
        // Layer III of MPEG 2 and 2.5 holds 576 samples: half the MPEG 1 length.
        {"MPEG 2 L3 64 kbps 22050 Hz", Fields(2, 3, 8, 0), 208},
        {"MPEG 2 L3 64 kbps 22050 Hz padded", Fields(2, 3, 8, 0, true), 209},
        {"MPEG 2 L3 32 kbps 22050 Hz padded", Fields(2, 3, 4, 0, true), 105},
        {"MPEG 2 L3 8 kbps 24000 Hz", Fields(2, 3, 1, 1), 24},
        {"MPEG 2.5 L3 8 kbps 8000 Hz", Fields(0, 3, 1, 2), 72},
        {"MPEG 2.5 L3 160 kbps 8000 Hz padded", Fields(0, 3, 14, 2, true), 1441},
        // Layers I and II keep 384 and 1152 samples in every version.
        {"MPEG 2 L2 64 kbps 22050 Hz", Fields(2, 2, 8, 0), 417},
        {"MPEG 2.5 L2 160 kbps 8000 Hz padded", Fields(0, 2, 14, 2, true), 2881},
        {"MPEG 2 L1 256 kbps 24000 Hz", Fields(2, 1, 14, 1), 512},
        {"MPEG 2.5 L1 32 kbps 11025 Hz", Fields(0, 1, 1, 0), 136},
    };
    CMpgHeader header;
    for (const Case& c : cases) {
        // Both the reader and the fixture must give the hand-computed size, so a shared rounding
        // error in both cannot pass.
        ASSERT_TRUE(Check(header, fixture::FrameHeader(c.fields))) << c.what;
        EXPECT_EQ(header.GetFrameSize(), c.bytes) << c.what;
        EXPECT_EQ(fixture::FrameSize(c.fields), c.bytes) << c.what;
    }
}

TEST(HeaderDecode, FrameSizeMatchesFixtureOverEveryValidHeader)
{
    CMpgHeader header;
    // Covers 3 versions, 3 layers, 14 indices, 3 rates and 2 padding values, 756 headers in all;
    // ASSERT_EQ stops at the first mismatch instead of reporting hundreds.
    for (int version : kVersions)
        for (int layer = 1; layer <= 3; ++layer)
            for (int index = 1; index <= 14; ++index)
                for (int rate = 0; rate < 3; ++rate)
                    for (bool padding : {false, true}) {
                        const FrameSpec fields = Fields(version, layer, index, rate, padding);
                        ASSERT_TRUE(Check(header, fixture::FrameHeader(fields)));
                        ASSERT_EQ(header.GetFrameSize(), fixture::FrameSize(fields))
                            << "version bits " << version << " layer " << layer << " index " << index
                            << " rate " << rate << " padding " << padding;
                    }
}

TEST(HeaderDecode, ModeAndEmphasisTexts)
{
    CMpgHeader header;
    const char* const modes[] = {"Stereo", "Joint Stereo", "Dual Channel", "Mono"};
    for (int mode = 0; mode < 4; ++mode) {
        FrameSpec fields;
        fields.mode = mode;
        ASSERT_TRUE(Check(header, fixture::FrameHeader(fields)));
        // The mode value 0 to 3 indexes the expected text directly.
        EXPECT_EQ(header.GetModeText(), modes[mode]);
    }
    const char* const emphases[] = {"None", "50/15 ms", "reserved", "CCIT J.17"};
    for (int emphasis = 0; emphasis < 4; ++emphasis) {
        FrameSpec fields;
        fields.emphasis = emphasis;
        // Only emphasis 2 is refused, yet its text is still checked after the refusal.
        EXPECT_EQ(Check(header, fixture::FrameHeader(fields)), emphasis != 2);
        EXPECT_EQ(header.GetEmphasisText(), emphases[emphasis]);
    }
}
