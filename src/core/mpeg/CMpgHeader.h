#pragma once
// Analyses the audio stream of one MP3 file: finds the first MPEG audio frame
// behind the tag at the start of the file, decodes its header, detects a VBR
// header (Xing, or Fraunhofer's VBRI) in that frame and produces the thirteen
// display texts of structszMpgHeader. Everything comes from the first frame
// pair, the file size and the VBR header's frame and byte counts; the rest of
// the stream is not examined.
//
// One object serves one file: construct, Read, GetInfo, destroy. No file
// stays open between calls. Failures never leave the class: a file that
// cannot be opened or read, or holds no two consecutive valid frames, gives
// the "Invalid" texts.

#include "model/CReadOnlyFile.h"
#include "model/Records.h"

#include <QString>

#include <array>

class CMpgHeader {
public:
    CMpgHeader() = default;
    virtual ~CMpgHeader() = default;

    // Analyses the file at `path` when its name ends in ".mp3" (any letter
    // case); does nothing otherwise.
    void Read(const QString& path);
    // The same on a file the caller has open already, so several readers can
    // share one open file; the file size is the open file's.
    void Read(const CReadOnlyFile& file);

    // The thirteen display texts of the last Read.
    void GetInfo(structszMpgHeader& info);

    // Stores the four header bytes (b0 most significant) in headerBits and
    // tells whether they form a header this reader accepts: sync set, no
    // reserved version, layer, sample rate or emphasis, no free-format or bad
    // bitrate index.
    bool CheckHeader(quint8 b0, quint8 b1, quint8 b2, quint8 b3);

    // Size in bytes of the file of the last Read (0 when it could not be read).
    qint64 GetFileSize() const { return fileSize; }
    // Bytes the tag at the start of the file occupies (0 when it starts with audio).
    qint64 GetPrependedSize(const CReadOnlyFile& file) const;
    // kbps: the header's table value, or for a VBR file the average over its
    // frame count (VbrAverage); never 0 for a file with a frame.
    qint64 GetBitrate() const;
    // Hz; 0 for the reserved version or sample-rate index.
    int GetSampleRate() const;
    // Bytes of the frame whose header is in headerBits (0 for a bitrate or
    // sample rate of 0).
    int GetFrameSize() const;
    // The VBR header's frame count of a VBR file; otherwise the audio bytes
    // divided by the first frame's size.
    qint64 GetFrameCount() const;
    // "Stereo", "Joint Stereo", "Dual Channel" or "Mono".
    const QString& GetModeText();
    // "None", "50/15 ms", "reserved" or "CCIT J.17".
    const QString& GetEmphasisText();

    // Byte offset of the accepted first frame, -1 when there is none.
    qint64 GetFirstFrameOffset() const { return firstFrameOffset; }

    // Searches `file` from the end of its leading tag for the first frame
    // followed, one frame length later, by another valid header; sets
    // firstFrameOffset and headerBits, and probes the VBR header.
    void FindFirstFrame(const CReadOnlyFile& file);

private:
    // Header fields of headerBits.
    int VersionBits() const { return (headerBits >> 19) & 3; }
    int LayerBits() const { return (headerBits >> 17) & 3; }
    int BitrateIndex() const { return (headerBits >> 12) & 15; }
    int SampleRateIndex() const { return (headerBits >> 10) & 3; }
    int ModeBits() const { return (headerBits >> 6) & 3; }
    int EmphasisBits() const { return headerBits & 3; }
    bool IsMpeg1() const { return VersionBits() == 3; }
    int LayerNumber() const { return 4 - LayerBits(); }
    int TableBitrate() const;
    int SamplesPerFrame() const;
    // Audio bytes from the first frame to the end of the file.
    qint64 StreamBytes() const { return firstFrameOffset < 0 ? 0 : fileSize - firstFrameOffset; }
    // Reads a Xing block or a VBRI header from the first frame's bytes
    // (`available` of them in memory).
    void ProbeVbrHeader(const quint8* frame, qint64 available);
    // The average bitrate of a VBR file over `bytes` and the frame count; 0
    // when they give none.
    qint64 AverageKbps(qint64 bytes) const;
    // The bitrate shown and the audio bytes its length is counted over. A
    // VBR file's average is taken over the header's byte count and then over
    // the file from the first frame for a VBRI header, the other way round
    // for a Xing block; when neither gives a bitrate, the first frame's own
    // bitrate is shown.
    struct Rate {
        qint64 kbps;
        qint64 bytes;
    };
    Rate VbrAverage() const;

    structszMpgHeader result;          // the texts being built
    qint64 vbrFrames = -1;             // VBR header frame count, -1 without a VBR header
    qint64 vbrBytes = 0;               // VBR header byte count, 0 when it gives none
    int isVbr = 0;                     // 1 when a Xing block or VBRI header was found
    bool isVbri = false;               // the VBR header is a VBRI header
    std::array<char, 16> xingBlock{};  // tag, flags, frame count, byte count (big-endian)
    qint64 firstFrameOffset = -1;      // accepted first frame, -1 when none
    QString sourcePath;
    QString modeText;                  // last text of GetModeText
    QString emphasisText;              // last text of GetEmphasisText
    quint32 headerBits = 0;            // the last decoded header, first byte most significant
    qint64 fileSize = 0;               // size of the open file at Read
};
