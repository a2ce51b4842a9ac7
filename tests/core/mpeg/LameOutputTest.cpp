// Real encoder output: lame encodes a generated tone from raw PCM; the reader
// must report its version, layer, rate, bitrate, frame count and length.

#include "MpegTestFiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tone length drives both the PCM size and the expected frame count and length.
constexpr int kSeconds = 10;

// 16-bit little-endian PCM of two tones, `channels` interleaved.
QByteArray TonePcm(int rate, int channels)
{
    QByteArray pcm;
    pcm.reserve(kSeconds * rate * channels * 2);
    for (int i = 0; i < kSeconds * rate; ++i) {
        const double t = double(i) / rate;
        // The two sines peak at 8000 and 4000, so their sum stays within 12000, well inside the
        // qint16 range.
        const auto sample = qint16(8000 * std::sin(2 * M_PI * 440 * t) + 4000 * std::sin(2 * M_PI * 1234 * t));
        char bytes[2];
        // Writes the sample little-endian whatever the host byte order is; every channel gets the
        // same sample.
        qToLittleEndian(sample, bytes);
        for (int c = 0; c < channels; ++c)
            pcm.append(bytes, 2);
    }
    return pcm;
}

// "mm:ss" or "hh:mm:ss" in seconds.
int Seconds(const QString& length)
{
    // Folds each colon-separated part in base 60, so "01:02:05" gives (1 * 60 + 2) * 60 + 5 =
    // 3725.
    int seconds = 0;
    for (const QString& part : length.split(':'))
        seconds = seconds * 60 + part.toInt();
    return seconds;
}

struct LameCase {
    const char* name;
    int rate;           // input and output Hz
    int channels;
    QStringList options;
    const char* version;
    int samplesPerFrame;
    bool vbr;
    // The bounds that GetBitrate must fall within; for CBR cases both bounds are the set bitrate.
    int minKbps, maxKbps;
};

// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const LameCase& c, std::ostream* os) { *os << c.name; }

class LameOutput : public testing::TestWithParam<LameCase> {};

}  // namespace

TEST_P(LameOutput, ReaderReportsTheEncodedStream)
{
    const LameCase& c = GetParam();
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    // Skips rather than fails when lame is not on the search path.
    if (lame.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    QTemporaryDir dir;
    const QString raw = dir.filePath("in.raw");
    const QString mp3 = dir.filePath("out.mp3");
    fixture::WriteFile(raw, TonePcm(c.rate, c.channels));

    // The -s option takes kHz, so 22050 becomes "22.05"; -r marks the input as raw PCM with no
    // header.
    QStringList args = {"--quiet", "-r", "-s", QString::number(c.rate / 1000.0), "--bitwidth", "16"};
    if (c.channels == 1)
        args << "-m" << "m";
    args << c.options << raw << mp3;
    QProcess process;
    process.start(lame, args);
    ASSERT_TRUE(process.waitForFinished(60'000)) << "lame did not finish";
    // On failure the message carries lame's stderr.
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    CMpgHeader header;
    header.Read(mp3);
    structszMpgHeader info;
    header.GetInfo(info);
    EXPECT_EQ(info.invalid, "No");
    EXPECT_EQ(info.mpegVersion, c.version);
    EXPECT_EQ(info.frequency, QString::number(c.rate) + " Hz");
    EXPECT_EQ(info.mode, c.channels == 1 ? "Mono" : "Joint Stereo");
    EXPECT_EQ(info.bitrate.endsWith(" VBR"), c.vbr) << info.bitrate.toStdString();
    const qint64 kbps = header.GetBitrate();
    EXPECT_GE(kbps, c.minKbps);
    EXPECT_LE(kbps, c.maxKbps);
    // The tone's frames, plus encoder delay and padding and the tag frame; a
    // CBR count divides by the unpadded frame size, a little too small.
    const int toneFrames = kSeconds * c.rate / c.samplesPerFrame;
    EXPECT_GE(info.frames.toInt(), toneFrames);
    EXPECT_LE(info.frames.toInt(), toneFrames + 6);
    // Allows one second either way, since the length text is given in whole seconds.
    EXPECT_NEAR(Seconds(info.length), kSeconds, 1) << info.length.toStdString();
}

// The last argument names each instantiated test after its case, such as Mpeg2Cbr64.
INSTANTIATE_TEST_SUITE_P(
    Encodings, LameOutput,
    testing::Values(
        LameCase{"Mpeg1Cbr128", 44100, 2, {"-b", "128", "--cbr"}, "MPEG 1.0 Layer 3", 1152, false, 128, 128},
        LameCase{"Mpeg1VbrV2", 44100, 2, {"-V", "2"}, "MPEG 1.0 Layer 3", 1152, true, 32, 320},
        LameCase{"Mpeg2Cbr64", 22050, 2, {"-b", "64", "--cbr"}, "MPEG 2.0 Layer 3", 576, false, 64, 64},
        LameCase{"Mpeg2Vbr", 22050, 2, {"-V", "5"}, "MPEG 2.0 Layer 3", 576, true, 8, 160},
        LameCase{"Mpeg25Vbr", 8000, 1, {"-V", "5"}, "MPEG 2.5 Layer 3", 576, true, 8, 160}),
    [](const testing::TestParamInfo<LameCase>& info) { return std::string(info.param.name); });
