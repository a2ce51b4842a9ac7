/*
 * Turns undo journal records into framed bytes and back again. EncodeRecord writes a type byte and
 * the record's fields into a QDataStream at a fixed version, then puts an 8-byte header in front:
 * the payload length and its CRC-32, both big-endian. DecodeJournal checks the magic and walks the
 * frames one by one. It checks each frame's length and CRC before parsing, requires the payload to
 * be read exactly to its end, and requires the first record to be a StepHeader. Each Write
 * overload and its case in Read must list the same fields in the same order and widths.
 */
#include "undo/UndoRecords.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace undo {

namespace {

// Bytes 0–3 hold the payload length and bytes 4–7 hold the payload's CRC-32.
constexpr int kFrameHeader = 8;
// Both encoding and decoding set this version, so the payload layout does not follow the library's
// default stream version.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

// The enumerator values are the type byte on disk, and captureMore is 7 because it comes last, so
// reordering or inserting enumerators would misread existing journals.
enum class Type : quint8 { header = 1, capture, intent, folder, after, end, captureMore };

quint32 Crc(const char* data, qsizetype size)
{
    // crc32(0, nullptr, 0) gives zlib's starting value, and the size narrows to uInt, which is
    // enough because frame lengths are 32-bit.
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data), uInt(size)));
}

void Write(QDataStream& out, const StepHeader& r)
{
    // utcOffset goes out as a fixed qint32 so its width on disk does not depend on int, and Read
    // takes it back through a qint32 in the same position.
    out << quint8(Type::header) << r.label << r.command << r.folder << r.createdMs << qint32(r.utcOffset) << r.undoes;
}
void Write(QDataStream& out, const FileCapture& r)
{
    out << quint8(Type::capture) << qint32(r.slot) << r.path << r.size << r.mtimeNs << r.mode << r.head << r.tailStart
        << r.tail << r.audioDigest;
}
void Write(QDataStream& out, const Intent& r)
{
    // The kind is stored as one byte, and Read refuses any value outside content..move.
    out << quint8(Type::intent) << qint32(r.slot) << quint8(r.kind) << r.audioStart << r.from << r.to;
}
void Write(QDataStream& out, const CaptureMore& r)
{
    out << quint8(Type::captureMore) << qint32(r.slot) << r.head << r.tail << r.audioDigest;
}
void Write(QDataStream& out, const CreatedFolder& r) { out << quint8(Type::folder) << r.path; }
void Write(QDataStream& out, const FileAfter& r)
{
    out << quint8(Type::after) << qint32(r.slot) << r.path << r.size << r.mtimeNs << r.audioStart << r.digest;
}
void Write(QDataStream& out, const StepEnd&) { out << quint8(Type::end); }

std::optional<Record> Read(QDataStream& in)
{
    quint8 type = 0;
    in >> type;
    // Shared by every case that carries a slot, read as qint32 to match what Write emits.
    qint32 slot = 0;
    switch (Type(type)) {
    case Type::header: {
        StepHeader r;
        qint32 offset = 0;
        in >> r.label >> r.command >> r.folder >> r.createdMs >> offset >> r.undoes;
        r.utcOffset = offset;
        return r;
    }
    case Type::capture: {
        FileCapture r;
        in >> slot >> r.path >> r.size >> r.mtimeNs >> r.mode >> r.head >> r.tailStart >> r.tail >> r.audioDigest;
        r.slot = slot;
        return r;
    }
    case Type::intent: {
        Intent r;
        quint8 kind = 0;
        in >> slot >> kind >> r.audioStart >> r.from >> r.to;
        // An unknown kind yields no record, which DecodeJournal then handles like a frame with a
        // bad CRC.
        if (kind < quint8(Intent::Kind::content) || kind > quint8(Intent::Kind::move))
            return std::nullopt;
        r.slot = slot;
        r.kind = Intent::Kind(kind);
        return r;
    }
    case Type::captureMore: {
        CaptureMore r;
        in >> slot >> r.head >> r.tail >> r.audioDigest;
        r.slot = slot;
        return r;
    }
    case Type::folder: {
        CreatedFolder r;
        in >> r.path;
        return r;
    }
    case Type::after: {
        FileAfter r;
        in >> slot >> r.path >> r.size >> r.mtimeNs >> r.audioStart >> r.digest;
        r.slot = slot;
        return r;
    }
    case Type::end:
        return StepEnd{};
    }
    // Reached for any unknown type byte, including 0 when the payload was empty and nothing could
    // be read.
    return std::nullopt;
}

}  // namespace

const QByteArray& JournalMagic()
{
    static const QByteArray magic("QUORVEL-UNDO 1\n");
    return magic;
}

QByteArray EncodeRecord(const Record& record)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        // std::visit calls the Write overload for the variant's active type, and the inner scope
        // ends the stream before the payload is framed.
        std::visit([&](const auto& r) { Write(out, r); }, record);
    }
    QByteArray frame(kFrameHeader, Qt::Uninitialized);
    // For example, a 20-byte payload puts 00 00 00 14 in bytes 0–3.
    qToBigEndian(quint32(payload.size()), frame.data());
    qToBigEndian(Crc(payload.constData(), payload.size()), frame.data() + 4);
    return frame + payload;
}

std::optional<QList<Record>> DecodeJournal(const QByteArray& bytes, bool tolerateCutEnd, QString& problem)
{
    QList<Record> records;
    if (!bytes.startsWith(JournalMagic())) {
        problem = QStringLiteral("the step was not written by Quorvel");
        return std::nullopt;
    }
    qsizetype pos = JournalMagic().size();
    while (pos < bytes.size()) {
        const qsizetype left = bytes.size() - pos;
        const char* frame = bytes.constData() + pos;
        // -1 marks a remainder shorter than a frame header, so even the length cannot be read.
        const qint64 length = left >= kFrameHeader ? qint64(qFromBigEndian<quint32>(frame)) : -1;
        // A length larger than the bytes after the header means the frame was cut.
        const bool whole = length >= 0 && length <= left - kFrameHeader;
        const bool sound = whole && qFromBigEndian<quint32>(frame + 4) == Crc(frame + kFrameHeader, length);
        std::optional<Record> record;
        if (sound) {
            // fromRawData wraps the journal's bytes without copying, which holds because `bytes`
            // outlives this loop iteration.
            const QByteArray payload = QByteArray::fromRawData(frame + kFrameHeader, length);
            QDataStream in(payload);
            in.setVersion(kStreamVersion);
            record = Read(in);
            // A frame whose CRC matches but whose fields fail to parse, or leave bytes over,
            // counts as damaged too.
            if (in.status() != QDataStream::Ok || !in.atEnd())
                record.reset();
        }
        if (!record) {
            // The failing frame is "last" when it is cut or ends exactly at the buffer's end, so
            // only a bad final frame is ever tolerated. For example, a frame at pos 80 with length
            // 12 in a 100-byte journal ends at 100 and is last.
            const bool last = !whole || pos + kFrameHeader + length == bytes.size();
            if (tolerateCutEnd && last)
                break;
            problem = whole ? QStringLiteral("the step is damaged") : QStringLiteral("the step was cut short");
            return std::nullopt;
        }
        records.append(std::move(*record));
        pos += kFrameHeader + length;
    }
    // Also rejects a journal holding only the magic, or one whose only frame was dropped as a
    // tolerated cut.
    if (records.isEmpty() || !std::holds_alternative<StepHeader>(records.first())) {
        problem = QStringLiteral("the step was not written by Quorvel");
        return std::nullopt;
    }
    return records;
}

// SHA-1: the digests notice a file that changed since, they keep no
// attacker out (whoever can write the file needs no forged digest), and
// Qt's SHA-1 is several times faster than its SHA-256 on every file a
// command changes.
QByteArray Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

}  // namespace undo
