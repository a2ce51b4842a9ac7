// The display texts of whole files: decoding, the frame search, Xing, size
// and length texts, and input that is not a clean MPEG stream.

#include "MpegTestFiles.h"

#include "fixtures/Id3v2Fixture.h"
#include "fixtures/MpegFixture.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

using fixture::FrameSpec;
using fixture::MpegFrames;
using mpegtest::InfoOf;

namespace {

// The texts of a file without a valid frame, for a file of `sizeText`.
structszMpgHeader InvalidInfo(const QString& sizeText)
{
    return {sizeText, "0 bytes", "00:00", "MPEG 0 Layer 0", "0 kbps", "0", "0 Hz",
            "Invalid", "No", "No", "No", "Invalid", "Yes"};
}

// The thirteen texts in record order, printable by the test framework.
std::vector<std::string> Texts(const structszMpgHeader& i)
{
    std::vector<std::string> texts;
    for (const QString* text : {&i.fileSize, &i.headerPosition, &i.length, &i.mpegVersion, &i.bitrate,
                                &i.frames, &i.frequency, &i.mode, &i.crc, &i.copyright, &i.original,
                                &i.emphasis, &i.invalid})
        texts.push_back(text->toStdString());
    return texts;
}

void ExpectInfo(const structszMpgHeader& actual, const structszMpgHeader& expected)
{
    EXPECT_EQ(Texts(actual), Texts(expected));
}

// An ID3v2.3 tag of `total` bytes, header included, its body `body` padded with zeros.
QByteArray Id3v2Tag(int total, const QByteArray& body = {})
{
    QByteArray tag = QByteArray("ID3\x03\x00\x00", 6) + fixture::Synchsafe(total - 10) + body;
    tag.resize(total, '\0');
    return tag;
}

FrameSpec Mpeg2Layer3At22050(int bitrateIndex)
{
    FrameSpec fields;
    fields.version = FrameSpec::mpeg2;
    fields.bitrateIndex = bitrateIndex;
    return fields;
}

class ReadInfo : public testing::Test {
protected:
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ReadInfo, PlainMpeg1Layer3File)
{
    // 100 frames of 417 bytes: 41,700 bytes, 2.6 s at 128 kbps.
    const structszMpgHeader expected = {"41,700 bytes", "0 bytes", "00:02", "MPEG 1.0 Layer 3", "128 kbps",
                                        "100", "44100 Hz", "Stereo", "No", "No", "No", "None", "No"};
    ExpectInfo(InfoOf(dir, MpegFrames(FrameSpec{}, 100)), expected);
}

TEST_F(ReadInfo, ReadingAnOpenFileEqualsReadingThePath)
{
    const QString path = dir.filePath("b.MP3");
    fixture::WriteFile(path, Id3v2Tag(300) + MpegFrames(FrameSpec{}, 20));
    CMpgHeader byPath;
    byPath.Read(path);
    CMpgHeader byFile;
    byFile.Read(CReadOnlyFile(path));
    structszMpgHeader a, b;
    byPath.GetInfo(a);
    byFile.GetInfo(b);
    ExpectInfo(b, a);
    EXPECT_EQ(a.headerPosition, "300 bytes");
    EXPECT_EQ(byFile.GetFileSize(), 300 + 20 * 417);
}

TEST_F(ReadInfo, VersionAndLayerTexts)
{
    struct Case { int version; int layer; int rate; const char* text; const char* hz; };
    const Case cases[] = {
        {FrameSpec::mpeg1, 1, 2, "MPEG 1.0 Layer 1", "32000 Hz"},
        {FrameSpec::mpeg1, 2, 1, "MPEG 1.0 Layer 2", "48000 Hz"},
        {FrameSpec::mpeg2, 3, 1, "MPEG 2.0 Layer 3", "24000 Hz"},
        {FrameSpec::mpeg2, 1, 2, "MPEG 2.0 Layer 1", "16000 Hz"},
        {FrameSpec::mpeg25, 2, 0, "MPEG 2.5 Layer 2", "11025 Hz"},
        {FrameSpec::mpeg25, 3, 2, "MPEG 2.5 Layer 3", "8000 Hz"},
    };
    for (const Case& c : cases) {
        FrameSpec fields;
        fields.version = c.version;
        fields.layer = c.layer;
        fields.sampleRateIndex = c.rate;
        const structszMpgHeader info = InfoOf(dir, MpegFrames(fields, 4));
        EXPECT_EQ(info.mpegVersion, c.text);
        EXPECT_EQ(info.frequency, c.hz) << c.text;
        EXPECT_EQ(info.frames, "4") << c.text;
    }
}

TEST_F(ReadInfo, ModeAndFlagTexts)
{
    struct Case { const char* what; void (*set)(FrameSpec&); const char* mode; const char* crc;
                  const char* copyright; const char* original; const char* emphasis; };
    const Case cases[] = {
        {"plain", [](FrameSpec&) {}, "Stereo", "No", "No", "No", "None"},
        {"joint", [](FrameSpec& s) { s.mode = 1; }, "Joint Stereo", "No", "No", "No", "None"},
        {"dual", [](FrameSpec& s) { s.mode = 2; }, "Dual Channel", "No", "No", "No", "None"},
        {"mono", [](FrameSpec& s) { s.mode = 3; }, "Mono", "No", "No", "No", "None"},
        {"crc", [](FrameSpec& s) { s.crc = true; }, "Stereo", "Yes", "No", "No", "None"},
        {"copyright", [](FrameSpec& s) { s.copyright = true; }, "Stereo", "No", "Yes", "No", "None"},
        {"original", [](FrameSpec& s) { s.original = true; }, "Stereo", "No", "No", "Yes", "None"},
        {"50/15", [](FrameSpec& s) { s.emphasis = 1; }, "Stereo", "No", "No", "No", "50/15 ms"},
        {"J.17", [](FrameSpec& s) { s.emphasis = 3; }, "Stereo", "No", "No", "No", "CCIT J.17"},
        {"all flags", [](FrameSpec& s) { s.mode = 3; s.crc = s.copyright = s.original = s.privateBit = true;
                                         s.modeExtension = 3; s.emphasis = 3; },
         "Mono", "Yes", "Yes", "Yes", "CCIT J.17"},
    };
    for (const Case& c : cases) {
        FrameSpec fields;
        c.set(fields);
        const structszMpgHeader info = InfoOf(dir, MpegFrames(fields, 3));
        EXPECT_EQ(info.invalid, "No") << c.what;
        EXPECT_EQ(info.mode, c.mode) << c.what;
        EXPECT_EQ(info.crc, c.crc) << c.what;
        EXPECT_EQ(info.copyright, c.copyright) << c.what;
        EXPECT_EQ(info.original, c.original) << c.what;
        EXPECT_EQ(info.emphasis, c.emphasis) << c.what;
    }
    // Frames with the reserved emphasis are not accepted.
    FrameSpec reserved;
    reserved.emphasis = 2;
    EXPECT_EQ(InfoOf(dir, MpegFrames(reserved, 3)).invalid, "Yes");
}

TEST_F(ReadInfo, SearchStartsBehindTheId3v2Tag)
{
    // Frames inside the tag body are not audio.
    const QByteArray tag = Id3v2Tag(4096, MpegFrames(FrameSpec{}, 3));
    const structszMpgHeader info = InfoOf(dir, tag + MpegFrames(FrameSpec{}, 10));
    EXPECT_EQ(info.headerPosition, "4096 bytes");
    EXPECT_EQ(info.fileSize, "8,266 bytes");
    EXPECT_EQ(info.frames, "10");
}

TEST_F(ReadInfo, FalseSyncIsSkippedByteByByte)
{
    // Valid headers at 0 and 10 whose next frame position holds no header,
    // genuine frames from 300 on.
    FrameSpec other;
    other.layer = 2;
    other.bitrateIndex = 3;
    QByteArray bytes = fixture::FrameHeader(FrameSpec{}) + QByteArray(296, '\0');
    bytes.replace(10, 4, fixture::FrameHeader(other));
    bytes += MpegFrames(FrameSpec{}, 5);
    const structszMpgHeader info = InfoOf(dir, bytes);
    EXPECT_EQ(info.headerPosition, "300 bytes");
    EXPECT_EQ(info.frames, "5");
}

TEST_F(ReadInfo, FirstFrameNeedsACompleteHeaderBehindIt)
{
    const QByteArray frame = fixture::MpegFrame(FrameSpec{});
    const QByteArray header = fixture::FrameHeader(FrameSpec{});
    EXPECT_EQ(InfoOf(dir, frame).invalid, "Yes") << "one frame, nothing behind it";
    EXPECT_EQ(InfoOf(dir, frame + header.left(3)).invalid, "Yes") << "a cut second header";
    EXPECT_EQ(InfoOf(dir, frame + header).headerPosition, "0 bytes") << "a whole second header";
    EXPECT_EQ(InfoOf(dir, QByteArray(10, '\0') + frame).invalid, "Yes");
}

TEST_F(ReadInfo, XingFrameCountGivesTheAverageBitrate)
{
    // 1000 frames of 417 bytes: 417000 * 44100 / (1000 * 144000) = 127.7 kbps.
    const FrameSpec fields;
    const QByteArray bytes = fixture::XingFrame(fields, 1000) + MpegFrames(fields, 999);
    const structszMpgHeader info = InfoOf(dir, bytes);
    EXPECT_EQ(info.bitrate, "127 kbps VBR");
    EXPECT_EQ(info.frames, "1000");
    EXPECT_EQ(info.length, "00:26");  // 417000 * 8 / 127000
    EXPECT_EQ(info.mpegVersion, "MPEG 1.0 Layer 3");
}

// A Xing block sits behind the CRC (when there is one) and the side
// information of each version and mode; a VBRI header 32 bytes behind the
// frame header in all of them.
TEST_F(ReadInfo, VbrHeadersAreFoundInEveryVersionAndMode)
{
    for (int version : {int(FrameSpec::mpeg1), int(FrameSpec::mpeg2), int(FrameSpec::mpeg25)})
        for (int mode : {0, 3})
            for (bool crc : {false, true}) {
                FrameSpec fields;
                fields.version = version;
                fields.mode = mode;
                fields.crc = crc;
                const QByteArray xing = fixture::XingFrame(fields, 50);
                const QByteArray vbri = fixture::VbriFrame(fields, 50, 50 * fixture::FrameSize(fields));
                for (const QByteArray& first : {xing, vbri}) {
                    const structszMpgHeader info = InfoOf(dir, first + MpegFrames(fields, 49));
                    EXPECT_EQ(info.frames, "50") << "version bits " << version << " mode " << mode << " crc " << crc << " "
                                                 << first.mid(36, 4).constData();
                    EXPECT_TRUE(info.bitrate.endsWith(" kbps VBR")) << info.bitrate.toStdString();
                }
            }
}

// A Xing frame count the file is far too short for (a file cut short) gives
// no average over the file: the header's byte count gives it when the block
// has one. A count of 0 gives none at all, nor does a byte count too small
// for the frames: the first frame's own bitrate is shown, never "0 kbps".
TEST_F(ReadInfo, XingAverageOfZeroFallsBackToTheByteCountThenTheFrameHeader)
{
    struct Case {
        const char* name;
        quint32 frames;
        std::optional<quint32> bytes;
        const char* bitrate;
        const char* length;
    };
    const Case cases[] = {
        // 4,000,000 * 44100 / (10000 * 144000) = 122.5; 4,000,000 * 8 / 122000 = 262 s.
        {"byte count", 10000, 4000000, "122 kbps VBR", "04:22"},
        {"no byte count", 10000, std::nullopt, "128 kbps VBR", "00:00"},
        {"byte count too small", 10000, 1000, "128 kbps VBR", "00:00"},
        {"frame count 0", 0, std::nullopt, "128 kbps VBR", "00:00"},
        {"frame count 0 with a byte count", 0, 4000000, "128 kbps VBR", "00:00"},
    };
    const FrameSpec fields;
    for (const Case& c : cases) {
        const structszMpgHeader info = InfoOf(dir, fixture::XingFrame(fields, c.frames, c.bytes) + MpegFrames(fields, 9));
        EXPECT_EQ(info.bitrate, c.bitrate) << c.name;
        EXPECT_EQ(info.length, c.length) << c.name;  // 4170 bytes at 128 kbps last 0.26 s
        EXPECT_EQ(info.frames, QString::number(c.frames)) << c.name;
        EXPECT_EQ(info.invalid, "No") << c.name;
    }
}

// A byte count does not replace the file's own bytes while they give an average.
TEST_F(ReadInfo, XingByteCountLeavesAnAverageOverTheFileAlone)
{
    const FrameSpec fields;
    const structszMpgHeader info = InfoOf(dir, fixture::XingFrame(fields, 1000, 9999999) + MpegFrames(fields, 999));
    EXPECT_EQ(info.bitrate, "127 kbps VBR");
    EXPECT_EQ(info.length, "00:26");
}

// Fraunhofer's encoders write a VBRI header in place of a Xing block: its
// frame and byte counts give the average bitrate and the length, whatever
// the file holds (here only ten frames).
TEST_F(ReadInfo, VbriHeaderGivesTheAverageBitrateAndLength)
{
    // 8500 frames of 1152 samples at 44100 Hz last 222 s; 6,480,000 * 44100 /
    // (8500 * 144000) = 233.5 kbps; 6,480,000 * 8 / 233000 = 222 s.
    const FrameSpec fields;
    const structszMpgHeader info = InfoOf(dir, fixture::VbriFrame(fields, 8500, 6480000) + MpegFrames(fields, 9));
    EXPECT_EQ(info.bitrate, "233 kbps VBR");
    EXPECT_EQ(info.length, "03:42");
    EXPECT_EQ(info.frames, "8500");
    EXPECT_EQ(info.headerPosition, "0 bytes");
    EXPECT_EQ(info.invalid, "No");
}

// Counts that give no average fall back as a Xing block's do.
TEST_F(ReadInfo, VbriHeaderWithoutUsableCounts)
{
    const FrameSpec fields;
    // Without a byte count the file's bytes give the average: 4170 * 44100 / (10 * 144000) = 127.7.
    EXPECT_EQ(InfoOf(dir, fixture::VbriFrame(fields, 10, 0) + MpegFrames(fields, 9)).bitrate, "127 kbps VBR");
    EXPECT_EQ(InfoOf(dir, fixture::VbriFrame(fields, 0, 4000000) + MpegFrames(fields, 9)).bitrate, "128 kbps VBR");
}

TEST_F(ReadInfo, Mpeg2Layer3VbrAveragesOver576SamplesPerFrame)
{
    // 500 frames of 208 bytes at 22050 Hz last 500 * 576 / 22050 = 13.06 s:
    // 104000 * 22050 / (500 * 72000) = 63.7 kbps.
    const FrameSpec fields = Mpeg2Layer3At22050(8);
    const structszMpgHeader info = InfoOf(dir, fixture::XingFrame(fields, 500) + MpegFrames(fields, 499));
    EXPECT_EQ(info.bitrate, "63 kbps VBR");
    EXPECT_EQ(info.length, "00:13");
    EXPECT_EQ(info.frames, "500");
}

TEST_F(ReadInfo, Mpeg2Layer3CbrAt64Kbps)
{
    // 64000 * 72 / 22050 = 208.98: frames of 208 bytes, 209 when padded.
    FrameSpec fields = Mpeg2Layer3At22050(8);
    structszMpgHeader info = InfoOf(dir, MpegFrames(fields, 50));
    EXPECT_EQ(info.bitrate, "64 kbps");
    EXPECT_EQ(info.frequency, "22050 Hz");
    EXPECT_EQ(info.frames, "50");
    EXPECT_EQ(info.length, "00:01");  // 10400 * 8 / 64000 = 1.3 s
    fields.padding = true;
    info = InfoOf(dir, MpegFrames(fields, 50));
    EXPECT_EQ(info.fileSize, "10,450 bytes");
    EXPECT_EQ(info.frames, "50");
}

TEST_F(ReadInfo, ZeroLengthFile)
{
    ExpectInfo(InfoOf(dir, {}), InvalidInfo("0 bytes"));
}

TEST_F(ReadInfo, FileSizeGroupsDigitsWithCommas)
{
    struct Case { int size; const char* text; };
    const Case cases[] = {{7, "7 bytes"}, {999, "999 bytes"}, {1000, "1,000 bytes"},
                          {123456, "123,456 bytes"}, {1234567, "1,234,567 bytes"}};
    for (const Case& c : cases)
        EXPECT_EQ(InfoOf(dir, QByteArray(c.size, 'x')).fileSize, c.text);
}

TEST_F(ReadInfo, LengthOverAnHourShowsHours)
{
    // MPEG 2.5 Layer III 8 kbps 8000 Hz mono: frames of 72 bytes, 1000 bytes a second.
    FrameSpec fields;
    fields.version = FrameSpec::mpeg25;
    fields.bitrateIndex = 1;
    fields.sampleRateIndex = 2;
    fields.mode = 3;
    const structszMpgHeader info = InfoOf(dir, MpegFrames(fields, 51737));  // 3,725,064 bytes
    EXPECT_EQ(info.length, "01:02:05");
    EXPECT_EQ(info.frames, "51737");
    EXPECT_EQ(info.bitrate, "8 kbps");
}

TEST_F(ReadInfo, FilesOverFourGigabytesCountIn64Bits)
{
    const QString path = dir.filePath("big.mp3");
    fixture::WriteFile(path, MpegFrames(FrameSpec{}, 10));
    QFile file(path);
    if (!file.resize(5'000'000'000))  // sparse: the rest reads as zeros
        GTEST_SKIP() << "cannot make a 5 GB sparse file here";
    CMpgHeader header;
    header.Read(path);
    structszMpgHeader info;
    header.GetInfo(info);
    EXPECT_EQ(info.fileSize, "5,000,000,000 bytes");
    EXPECT_EQ(info.frames, "11990407");    // 5e9 / 417
    EXPECT_EQ(info.length, "86:48:20");    // 5e9 * 8 / 128000 = 312500 s
    EXPECT_EQ(header.GetFrameCount(), 11990407);
}

TEST_F(ReadInfo, NamesNotEndingInMp3AreNotRead)
{
    const QByteArray frames = MpegFrames(FrameSpec{}, 5);
    ExpectInfo(InfoOf(dir, frames, "a.wav"), InvalidInfo("0 bytes"));
    ExpectInfo(InfoOf(dir, frames, "mp3"), InvalidInfo("0 bytes"));
    EXPECT_EQ(InfoOf(dir, frames, ".mP3").invalid, "No");
}

TEST_F(ReadInfo, UnopenableFilesGiveInvalidTexts)
{
    CMpgHeader missing;
    EXPECT_NO_THROW(missing.Read(dir.filePath("missing.mp3")));
    structszMpgHeader info;
    missing.GetInfo(info);
    ExpectInfo(info, InvalidInfo("0 bytes"));

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mp3"));
    CMpgHeader folder;
    EXPECT_NO_THROW(folder.Read(dir.filePath("folder.mp3")));
    folder.GetInfo(info);
    ExpectInfo(info, InvalidInfo("0 bytes"));
}

// Run without privileges, since root reads whatever the permission bits say;
// the folder lets everyone in, so only the file's own bits keep the user out.
TEST_F(ReadInfo, UnreadableFileGivesInvalidTextsAndItsSize)
{
    const QString path = dir.filePath("locked.mp3");
    fixture::WriteFile(path, MpegFrames(FrameSpec{}, 10));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    const int result = fixture::RunWithoutPrivileges([&] {
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            return 1;  // the permission bits did not keep this user out
        CMpgHeader header;
        header.Read(path);
        structszMpgHeader info;
        header.GetInfo(info);
        return Texts(info) == Texts(InvalidInfo("4,170 bytes")) ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: not kept out, 2: other texts, 100: could not drop privileges";
}

TEST_F(ReadInfo, TinyAndRandomFilesNeverBreakTheReader)
{
    const QByteArray header = fixture::FrameHeader(FrameSpec{});
    for (int n = 0; n <= 8; ++n) {
        const QByteArray bytes = (header + header).left(n);
        EXPECT_EQ(InfoOf(dir, bytes).invalid, "Yes") << n << " bytes";
    }
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        QByteArray bytes(int(random() % 20000), '\0');
        for (char& b : bytes)
            b = char(random() % 4 == 0 ? 0xFF : random());
        const structszMpgHeader info = InfoOf(dir, bytes);
        ASSERT_TRUE(info.invalid == "Yes" || info.invalid == "No");
        if (info.invalid == "No") {
            EXPECT_LT(info.headerPosition.section(' ', 0, 0).toLongLong(), bytes.size());
        }
    }
}
