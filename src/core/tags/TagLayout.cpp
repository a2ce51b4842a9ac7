#include "tags/TagLayout.h"

#include <QtEndian>

#include <algorithm>

namespace {

quint32 SyncsafeSize(const char* p)
{
    return (quint32(quint8(p[0])) << 21) | (quint32(quint8(p[1])) << 14)
         | (quint32(quint8(p[2])) << 7) | quint32(quint8(p[3]));
}

bool AllDigits(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Each finder below gets the position where the tag would end and returns
// the tag's size, or 0 when no complete tag of its kind ends there. Every
// size is checked against the bytes before `end` before it is believed.

// Lyrics3 v2: "LYRICSBEGIN" ... fields ..., six decimal digits giving the
// bytes from "LYRICSBEGIN" up to them, "LYRICS200".
qint64 Lyrics3v2Size(const CReadOnlyFile& file, qint64 end)
{
    constexpr qint64 trailer = 6 + 9;
    if (end < trailer + 11)
        return 0;
    const QByteArray tail = file.ReadAt(end - trailer, trailer);
    if (tail.size() != trailer || !tail.endsWith("LYRICS200") || !AllDigits(tail.left(6)))
        return 0;
    const qint64 body = tail.left(6).toLongLong();
    if (body < 11 || body > end - trailer)
        return 0;
    if (file.ReadAt(end - trailer - body, 11) != "LYRICSBEGIN")
        return 0;
    return body + trailer;
}

// Lyrics3 v1: "LYRICSBEGIN", at most 5100 bytes of lyrics, "LYRICSEND". The
// nearest "LYRICSBEGIN" counts, so text that merely looks like one in front
// of the tag is never taken for its start.
qint64 Lyrics3v1Size(const CReadOnlyFile& file, qint64 end)
{
    constexpr qint64 maxLyrics = 5100;
    if (end < 11 + 9 || file.ReadAt(end - 9, 9) != "LYRICSEND")
        return 0;
    const qint64 from = std::max<qint64>(0, end - 9 - maxLyrics - 11);
    const QByteArray window = file.ReadAt(from, end - 9 - from);
    const qsizetype begin = window.lastIndexOf("LYRICSBEGIN");
    return begin < 0 ? 0 : end - (from + begin);
}

// APE v1 and v2: a 32-byte footer "APETAGEX", version (1000 or 2000), the
// size of items and footer, item count, flags, 8 reserved bytes, all numbers
// little-endian. Flag bit 31 says a 32-byte header (also "APETAGEX") leads.
qint64 ApeSize(const CReadOnlyFile& file, qint64 end)
{
    constexpr qint64 footerSize = 32;
    constexpr quint32 hasHeader = 1u << 31;
    constexpr quint32 isHeader = 1u << 29;
    if (end < footerSize)
        return 0;
    const QByteArray footer = file.ReadAt(end - footerSize, footerSize);
    if (footer.size() != footerSize || !footer.startsWith("APETAGEX"))
        return 0;
    const quint32 version = qFromLittleEndian<quint32>(footer.constData() + 8);
    const quint32 size = qFromLittleEndian<quint32>(footer.constData() + 12);
    const quint32 flags = qFromLittleEndian<quint32>(footer.constData() + 20);
    if ((version != 1000 && version != 2000) || (flags & isHeader) || size < footerSize)
        return 0;
    const qint64 total = qint64(size) + ((flags & hasHeader) ? footerSize : 0);
    if (total > end)
        return 0;
    if ((flags & hasHeader) && file.ReadAt(end - total, 8) != "APETAGEX")
        return 0;
    return total;
}

// MusicMatch, front to back: an optional 256-byte header, the image
// extension (4 bytes), the image (a 4-byte little-endian size, then the
// data), 4 unused zero bytes, the 256-byte version section, the metadata,
// five 4-byte little-endian offsets of the first five sections, and a
// 48-byte footer: "Brava Software Inc." padded to 32 bytes, then a version
// text such as "3.00". Header and version section start with "18273645".
//
// The offsets count from where the tag's writer had the start of the file,
// which later edits in front of the tag shift, and the metadata has no size
// of its own; so only the offsets' differences are used, and the version
// section is found by its sync text, nearest first, and accepted only when
// the image size and the unused bytes sit where the offsets put them.
qint64 MusicMatchSize(const CReadOnlyFile& file, qint64 end)
{
    constexpr qint64 footerSize = 48;
    constexpr qint64 offsetsSize = 20;
    constexpr qint64 sectionSize = 256;  // header and version section
    constexpr qint64 maxMetadata = 1 << 20;
    static const QByteArray sync("18273645");
    if (end < footerSize + offsetsSize + sectionSize + 12)
        return 0;
    const QByteArray footer = file.ReadAt(end - footerSize, footerSize);
    const QByteArray version = footer.mid(32, 4);
    if (footer.size() != footerSize || !footer.startsWith("Brava Software Inc.")
        || version.size() != 4 || version[1] != '.' || !AllDigits(version.left(1) + version.mid(2)))
        return 0;
    const QByteArray offsetBytes = file.ReadAt(end - footerSize - offsetsSize, offsetsSize);
    qint64 offset[5];
    for (int i = 0; i < 5; ++i)
        offset[i] = qFromLittleEndian<quint32>(offsetBytes.constData() + 4 * i);
    const qint64 imageSize = offset[2] - offset[1] - 4;
    if (offset[1] != offset[0] + 4 || imageSize < 0 || offset[3] != offset[2] + 4
        || offset[4] != offset[3] + sectionSize)
        return 0;

    const qint64 lead = offset[3] - offset[0];  // image extension to version section
    const qint64 metadataEnd = end - footerSize - offsetsSize;
    const qint64 from = std::max<qint64>(lead, metadataEnd - sectionSize - maxMetadata);
    const QByteArray window = file.ReadAt(from, metadataEnd - sectionSize - from + sync.size());
    for (qsizetype at = window.lastIndexOf(sync); at >= 0; at = at > 0 ? window.lastIndexOf(sync, at - 1) : -1) {
        qint64 start = from + at - lead;
        const QByteArray image = file.ReadAt(start + 4, 4);
        const QByteArray unused = file.ReadAt(start + 8 + imageSize, 4);
        if (image.size() != 4 || qFromLittleEndian<quint32>(image.constData()) != imageSize
            || unused != QByteArray(4, '\0'))
            continue;
        if (start >= sectionSize && file.ReadAt(start - sectionSize, sync.size()) == sync)
            start -= sectionSize;
        return end - start;
    }
    return 0;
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
    AppendedTags tags;
    qint64 end = file.Size();
    if (end >= 128 && file.ReadAt(end - 128, 3) == "TAG") {
        tags.id3v1 = 128;
        end -= 128;
    }
    // Usually audio, MusicMatch, APE, Lyrics3, ID3v1; any may be missing, and
    // the others are taken in whatever order they stand, each once.
    struct Kind {
        qint64 AppendedTags::*slot;
        qint64 (*size)(const CReadOnlyFile&, qint64);
    };
    static constexpr Kind kinds[] = {
        {&AppendedTags::lyrics3v2, Lyrics3v2Size},
        {&AppendedTags::lyrics3v1, Lyrics3v1Size},
        {&AppendedTags::ape, ApeSize},
        {&AppendedTags::musicMatch, MusicMatchSize},
    };
    for (bool found = true; found;) {
        found = false;
        for (const Kind& kind : kinds) {
            if (tags.*kind.slot != 0)
                continue;
            if (const qint64 size = kind.size(file, end)) {
                tags.*kind.slot = size;
                end -= size;
                found = true;
            }
        }
    }
    return tags;
}
