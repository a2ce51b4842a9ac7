#pragma once
// The records of an undo step's journal and their bytes on disk. A journal
// is a sequence of frames, each "<payload length><CRC-32 of the payload>
// <payload>" (32-bit big-endian numbers), so a cut or damaged record is
// recognised rather than read. A payload is a QDataStream of its type and
// fields.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace undo {

// The first record of every step.
struct StepHeader {
    QString label;    // the command's status label, "Mass Tagged"
    QString command;  // the command-line word ("write"), empty for the window
    QString folder;   // the folder of the first file
    qint64 createdMs = 0;  // milliseconds since the epoch
    int utcOffset = 0;     // seconds east of UTC when it was made
    qint64 undoes = 0;     // the step this one undoes; 0 for none
};

// A file as it was before the step changed it: its path, its state, the
// bytes of the regions the step changes (the tags before and behind the
// audio, or only one of them), and a digest of the part between them.
struct FileCapture {
    int slot = 0;
    QString path;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    quint32 mode = 0;
    QByteArray head;       // bytes [0, head.size())
    qint64 tailStart = 0;  // tail: bytes [tailStart, size)
    QByteArray tail;
    QByteArray audioDigest;  // of [head.size(), tailStart)
};

// Written before each change of a captured file, so that a step cut short by
// a kill still knows what may have happened.
struct Intent {
    enum class Kind : quint8 { content = 1, attributes, move };
    int slot = 0;
    Kind kind = Kind::content;
    qint64 audioStart = 0;  // content: where the audio is once the change is made
    QString from{};  // move
    QString to{};
};

// More of a file kept before a later change of the step reaches into the
// part of it that was only digested: bytes that follow the head, bytes that
// precede the tail, and the digest of the smaller part between them.
struct CaptureMore {
    int slot = 0;
    QByteArray head;
    QByteArray tail;
    QByteArray audioDigest;
};

// A folder the step created.
struct CreatedFolder {
    QString path;
};

// What the step left of a file: checked before it is restored.
struct FileAfter {
    int slot = 0;
    QString path;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 audioStart = 0;
    QByteArray digest;  // of the bytes the step keeps of the file, as they are now
};

// The step ended normally.
struct StepEnd {};

using Record = std::variant<StepHeader, FileCapture, Intent, CaptureMore, CreatedFolder, FileAfter, StepEnd>;

// The bytes every journal starts with.
const QByteArray& JournalMagic();

// One framed record.
QByteArray EncodeRecord(const Record& record);

// The records of a journal's bytes (the magic first). `tolerateCutEnd`: a last frame that is
// cut or damaged is left out (a journal whose writer was killed); otherwise
// it makes the journal damaged. Returns the records, or an empty optional
// with `problem` set.
std::optional<QList<Record>> DecodeJournal(const QByteArray& bytes, bool tolerateCutEnd, QString& problem);

// The digest the journal keeps of a region's bytes.
QByteArray Digest(const QByteArray& bytes);

}  // namespace undo
