#include "mpeg/CMpgHeader.h"

#include "model/FileError.h"
#include "tags/TagLayout.h"
#include "tags/massid3lib.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// kbps by bitrate index; index 0 (free format) and 15 (bad) give 0.
// [0] MPEG 1, [1] MPEG 2 and 2.5; then Layer I, II, III.
constexpr int kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};

// Hz by version bits (00 MPEG 2.5, 01 reserved, 10 MPEG 2, 11 MPEG 1) and
// sample-rate index.
constexpr int kSampleRates[4][4] = {
    {11025, 12000, 8000, 0},
    {0, 0, 0, 0},
    {22050, 24000, 16000, 0},
    {44100, 48000, 32000, 0},
};

// The version number of the text ("%.1f" of 2.5, 0, 2, 1), by version bits.
constexpr const char* kVersionNumbers[4] = {"2.5", "0.0", "2.0", "1.0"};

// The search reads the file in blocks of candidate positions, each with
// kReach bytes more, so the next header and the VBR header of any candidate
// in the block are in memory: the longest frame is 2881 bytes (MPEG 2.5
// Layer II, 160 kbps, 8000 Hz, padded) and the counts of a Xing block or a
// VBRI header end at most 54 bytes behind the frame start. The audio nearly
// always starts right behind the tag, so the first block is small and the
// blocks grow from there.
constexpr qint64 kFirstBlockSize = 1024;
constexpr qint64 kBlockSize = 64 * 1024;
constexpr qint64 kReach = 3072;

// Decimal digits with a comma before every group of three from the right.
QString GroupThousands(qint64 n)
{
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

// "%02d:%02d", or "%02d:%02d:%02d" from one hour on.
QString LengthText(qint64 seconds)
{
    // "%02d" of each part, without printf's cost: this runs for every listed file.
    const auto twoDigits = [](qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    const QString minutesSeconds = twoDigits(seconds / 60 % 60) + QLatin1Char(':') + twoDigits(seconds % 60);
    const qint64 hours = seconds / 3600;
    return hours > 0 ? twoDigits(hours) + QLatin1Char(':') + minutesSeconds : minutesSeconds;
}

}  // namespace

void CMpgHeader::Read(const QString& path)
{
    if (!massid3lib::IsMp3Path(path))
        return;
    try {
        const CReadOnlyFile file(path);
        Read(file);
    } catch (const FileError&) {
        // Unreadable: no frame; the size is still shown when the status has it.
        sourcePath = path;
        const QFileInfo info(path);
        fileSize = info.isFile() ? info.size() : 0;
        isVbr = 0;
        vbrFrames = -1;
        firstFrameOffset = -1;
    }
}

void CMpgHeader::Read(const CReadOnlyFile& file)
{
    if (!massid3lib::IsMp3Path(file.Path()))
        return;
    sourcePath = file.Path();
    fileSize = file.Size();
    isVbr = 0;
    FindFirstFrame(file);
}

bool CMpgHeader::CheckHeader(quint8 b0, quint8 b1, quint8 b2, quint8 b3)
{
    headerBits = quint32(b0) << 24 | quint32(b1) << 16 | quint32(b2) << 8 | b3;
    return (headerBits & 0xFFE00000u) == 0xFFE00000u && VersionBits() != 1 && LayerBits() != 0
        && BitrateIndex() != 0 && BitrateIndex() != 15 && SampleRateIndex() != 3
        && EmphasisBits() != 2;
}

qint64 CMpgHeader::GetPrependedSize(const CReadOnlyFile& file) const
{
    return PrependedTagSize(file);
}

int CMpgHeader::TableBitrate() const
{
    if (LayerBits() == 0)
        return 0;
    return kBitrates[IsMpeg1() ? 0 : 1][3 - LayerBits()][BitrateIndex()];
}

int CMpgHeader::SamplesPerFrame() const
{
    switch (LayerBits()) {
    case 3: return 384;                     // Layer I
    case 2: return 1152;                    // Layer II
    case 1: return IsMpeg1() ? 1152 : 576;  // Layer III: half a frame below MPEG 1
    default: return 0;
    }
}

qint64 CMpgHeader::GetBitrate() const
{
    return VbrAverage().kbps;
}

qint64 CMpgHeader::AverageKbps(qint64 bytes) const
{
    // Bytes per frame = bitrate * samples / 8 / rate.
    const qint64 bytesPerKbps = qint64(SamplesPerFrame()) / 8 * 1000;
    const qint64 frames = GetFrameCount();
    if (frames <= 0 || bytesPerKbps == 0)
        return 0;
    return bytes * GetSampleRate() / (frames * bytesPerKbps);
}

CMpgHeader::Rate CMpgHeader::VbrAverage() const
{
    if (isVbr) {
        const qint64 headerFirst[] = {vbrBytes, StreamBytes()};
        const qint64 fileFirst[] = {StreamBytes(), vbrBytes};
        for (const qint64 bytes : isVbri ? headerFirst : fileFirst) {
            if (const qint64 kbps = AverageKbps(bytes))
                return {kbps, bytes};
        }
    }
    return {TableBitrate(), StreamBytes()};
}

int CMpgHeader::GetSampleRate() const
{
    return kSampleRates[VersionBits()][SampleRateIndex()];
}

int CMpgHeader::GetFrameSize() const
{
    const int rate = GetSampleRate();
    const int kbps = TableBitrate();
    if (rate == 0 || kbps == 0)
        return 0;
    const int padding = (headerBits >> 9) & 1;
    if (LayerBits() == 3)  // Layer I counts in slots of four bytes
        return (12 * kbps * 1000 / rate + padding) * 4;
    return SamplesPerFrame() / 8 * kbps * 1000 / rate + padding;
}

qint64 CMpgHeader::GetFrameCount() const
{
    if (isVbr)
        return vbrFrames;
    const int frameSize = GetFrameSize();
    return frameSize == 0 ? 0 : StreamBytes() / frameSize;
}

const QString& CMpgHeader::GetModeText()
{
    static const char* const texts[4] = {"Stereo", "Joint Stereo", "Dual Channel", "Mono"};
    modeText = QLatin1String(texts[ModeBits()]);
    return modeText;
}

const QString& CMpgHeader::GetEmphasisText()
{
    static const char* const texts[4] = {"None", "50/15 ms", "reserved", "CCIT J.17"};
    emphasisText = QLatin1String(texts[EmphasisBits()]);
    return emphasisText;
}

void CMpgHeader::FindFirstFrame(const CReadOnlyFile& file)
{
    firstFrameOffset = -1;
    isVbr = 0;
    isVbri = false;
    vbrFrames = -1;
    vbrBytes = 0;
    const qint64 size = fileSize;
    try {
        qint64 blockSize = kFirstBlockSize;
        for (qint64 start = GetPrependedSize(file); start < size;
             start += blockSize, blockSize = std::min(2 * blockSize, kBlockSize)) {
            const QByteArray block = file.ReadAt(start, blockSize + kReach);
            const auto* bytes = reinterpret_cast<const quint8*>(block.constData());
            const qint64 have = block.size();  // short only at the end of the file
            // Candidates need their four header bytes; the later ones could
            // not hold a frame before the end anyway.
            const qint64 end = std::min(blockSize, have - 3);
            for (qint64 i = 0; i < end; ++i) {
                if (bytes[i] != 0xFF || !CheckHeader(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]))
                    continue;
                const qint64 next = i + GetFrameSize();
                if (start + next >= size)
                    return;  // the candidate's frame reaches the end: no frame
                if (next + 4 > have
                    || !CheckHeader(bytes[next], bytes[next + 1], bytes[next + 2], bytes[next + 3]))
                    continue;
                CheckHeader(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]);
                firstFrameOffset = start + i;
                ProbeVbrHeader(bytes + i, have - i);
                return;
            }
        }
    } catch (const FileError&) {
        // Nothing is set before the last read: the state stays "no frame".
    }
}

void CMpgHeader::ProbeVbrHeader(const quint8* frame, qint64 available)
{
    // The Xing block follows the header, its CRC when the protection bit is
    // clear, and the side information: its tag, flags, then the fields the
    // flags name (frame count 1, byte count 2).
    const bool mono = ModeBits() == 3;
    const bool crc = !(headerBits & (1u << 16));
    const qint64 sideInfo = IsMpeg1() ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const qint64 at = 4 + (crc ? 2 : 0) + sideInfo;
    xingBlock.fill(0);
    if (at < available)
        std::memcpy(xingBlock.data(), frame + at, size_t(std::min<qint64>(available - at, xingBlock.size())));
    if (at + 12 <= available && std::memcmp(xingBlock.data(), "Xing", 4) == 0) {
        isVbr = 1;
        vbrFrames = qFromBigEndian<quint32>(xingBlock.data() + 8);
        const quint32 flags = qFromBigEndian<quint32>(xingBlock.data() + 4);
        const qint64 bytesAt = (flags & 1) ? 12 : 8;
        if ((flags & 2) && at + bytesAt + 4 <= available)
            vbrBytes = qFromBigEndian<quint32>(xingBlock.data() + bytesAt);
        return;
    }
    // Fraunhofer's VBRI header stands 32 bytes behind the four header bytes:
    // tag, version (2), delay (2), quality (2), byte count (4), frame count (4).
    constexpr qint64 kVbri = 36;
    if (kVbri + 18 <= available && std::memcmp(frame + kVbri, "VBRI", 4) == 0) {
        isVbr = 1;
        isVbri = true;
        vbrBytes = qFromBigEndian<quint32>(frame + kVbri + 10);
        vbrFrames = qFromBigEndian<quint32>(frame + kVbri + 14);
    }
}

void CMpgHeader::GetInfo(structszMpgHeader& info)
{
    result = structszMpgHeader{};
    result.fileSize = GroupThousands(fileSize) + QLatin1String(" bytes");
    if (firstFrameOffset < 0) {
        result.headerPosition = QStringLiteral("0 bytes");
        result.length = LengthText(0);
        result.mpegVersion = QStringLiteral("MPEG 0 Layer 0");
        result.bitrate = QStringLiteral("0 kbps");
        result.frames = QStringLiteral("0");
        result.frequency = QStringLiteral("0 Hz");
        result.mode = QStringLiteral("Invalid");
        result.crc = QStringLiteral("No");
        result.copyright = QStringLiteral("No");
        result.original = QStringLiteral("No");
        result.emphasis = QStringLiteral("Invalid");
        result.invalid = QStringLiteral("Yes");
        info = result;
        return;
    }
    const Rate rate = VbrAverage();
    const qint64 kbps = rate.kbps;
    const auto yesNo = [](bool yes) { return yes ? QStringLiteral("Yes") : QStringLiteral("No"); };
    result.headerPosition = QString::number(firstFrameOffset) + QLatin1String(" bytes");
    result.length = LengthText(kbps == 0 ? 0 : rate.bytes * 8 / (kbps * 1000));
    result.mpegVersion = QLatin1String("MPEG ") + QLatin1String(kVersionNumbers[VersionBits()])
                       + QLatin1String(" Layer ") + QString::number(LayerNumber());
    result.bitrate = QString::number(kbps) + (isVbr ? QLatin1String(" kbps VBR") : QLatin1String(" kbps"));
    result.frames = QString::number(GetFrameCount());
    result.frequency = QString::number(GetSampleRate()) + QLatin1String(" Hz");
    result.mode = GetModeText();
    result.crc = yesNo(!(headerBits & (1u << 16)));
    result.copyright = yesNo(headerBits & (1u << 3));
    result.original = yesNo(headerBits & (1u << 2));
    result.emphasis = GetEmphasisText();
    result.invalid = QStringLiteral("No");
    info = result;
}
