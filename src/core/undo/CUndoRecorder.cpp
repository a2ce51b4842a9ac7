#include "undo/CUndoRecorder.h"

#include "model/CFileListModel.h"
#include "model/FileError.h"
#include "model/Notifier.h"
#include "undo/FileRegions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace undo;

namespace {

// Files captured ahead: the first group is small, so the first file is
// changed soon; each later one is larger, up to a limit of files and bytes.
constexpr qsizetype kFirstAheadFiles = 256;
constexpr qsizetype kMaxAheadFiles = 4096;
constexpr qsizetype kAheadBytes = 4 * 1024 * 1024;
// A group goes to the journal in pieces of this size, flushed once at its
// end, so its bytes never gather in memory.
constexpr qsizetype kWritePiece = 64 * 1024;
// The start and the end of a file, read at once: its layout, the regions a
// capture keeps and the sample of its digest usually lie within them. The
// start only when the capture may keep the ID3v2 tag.
constexpr qint64 kPreloadHead = 8 * 1024;
constexpr qint64 kPreloadEnd = 4 * 1024;

struct stat StatOrThrow(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        throw FileError::FromErrno(errno, path);
    return st;
}

// A step holds absolute paths, so that a command given relative paths can
// be undone from any folder.
QString Absolute(const QString& path)
{
    return QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
}

// `span` made small enough that a change leaves it alone: a range that is
// kept keeps it, a region that is written is cut off at its nearer end.
AudioSpan Outside(AudioSpan span, qint64 from, qint64 to, bool keepsRange)
{
    if (keepsRange) {
        span.start = std::max(span.start, from);
        span.end = std::min(span.end, to);
    } else if (to > span.start && from < span.end) {
        if (from - span.start < span.end - to)
            span.start = std::min(to, span.end);
        else
            span.end = from;
    }
    span.end = std::max(span.end, span.start);
    return span;
}

// Whether a step over `paths` stays within `maxBytes`: it keeps at most the
// bytes around their audio, and a little per file. The whole files bound
// that, so only when they pass the limit together is each one's layout read.
bool StepFits(const QStringList& paths, qint64 maxBytes)
{
    constexpr qint64 kPerFile = 256;  // path, state, digests, intents
    qint64 whole = 0;
    for (const QString& path : paths) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0)
            whole += st.st_size + kPerFile;
    }
    if (whole <= maxBytes)
        return true;
    qint64 around = 0;
    for (const QString& path : paths) {
        try {
            CReadOnlyFile file(path);
            file.Preload(kPreloadEnd, kPreloadEnd);
            around += file.Size() - FindAudioSpan(file).Length() + kPerFile;
        } catch (const FileError&) {
            // Fails in the run as well, and changes nothing.
        }
    }
    return around <= maxBytes;
}

}  // namespace

struct CUndoRecorder::Slot {
    QString path;  // where the file is now
    // The part between the kept head and tail, where it is now.
    qint64 audioStart = 0;
    qint64 audioLength = 0;
    quint8 ends = noEnds;  // the ends the capture kept
    // The file as it was captured, to notice a change before it is touched.
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    bool touched = false;  // an intent was written: the capture is final
    QString moveTo;        // a move announced and not yet confirmed

    bool Unchanged(const struct stat& st) const
    {
        return st.st_dev == device && st.st_ino == inode && st.st_size == size && Nanoseconds(st.st_mtim) == mtimeNs &&
               Nanoseconds(st.st_ctim) == ctimeNs;
    }
    // The change leaves the audio where it is, or keeps all of it.
    bool Fits(const Change& change) const
    {
        const qint64 end = audioStart + audioLength;
        if (change.keepsRange)
            return change.from <= audioStart && end <= change.to;
        return change.to <= audioStart || change.from >= end || audioLength == 0;
    }
};

CUndoRecorder::CUndoRecorder(CUndoStore& store, const StepHeader& header, QStringList upcoming)
    : m_store(store), m_upcoming(std::move(upcoming)), m_aheadFiles(kFirstAheadFiles)
{
    for (QString& path : m_upcoming)
        path = Absolute(path);
    for (qsizetype i = 0; i < m_upcoming.size(); ++i)
        m_upcomingIndex.insert(m_upcoming[i], i);
    m_id = store.CreateStep();
    const QString journal = store.JournalPath(m_id, false);
    m_fd = ::open(QFile::encodeName(journal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (m_fd < 0)
        throw FileError::FromErrno(errno, journal);
    // Held while the command runs, so no one undoes a step still being written.
    ::flock(m_fd, LOCK_EX);
    // Flushed with the first capture, before any file is changed.
    m_pending = JournalMagic();
    Append(header);
    WriteOut(false);
}

CUndoRecorder::~CUndoRecorder()
{
    try {
        Close();
    } catch (...) {
        // The journal stays as a killed run leaves it.
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

std::unique_ptr<CUndoRecorder> CUndoRecorder::Open(const UndoRecording& recording, const QString& label,
                                                   const QStringList& paths, Notifier& notifier, bool& cancelled)
{
    cancelled = false;
    if (!recording.store || paths.isEmpty())
        return nullptr;
    const qint64 limitMiB = recording.store->maxBytes / (1024 * 1024);
    if (!StepFits(paths, recording.store->maxBytes)) {
        const QString over = QStringLiteral("The undo information of this command would pass the limit of %1 MiB")
                                 .arg(limitMiB);
        if (recording.askOverLimit)
            cancelled = !notifier.Ask(over + QStringLiteral(". Run it without undo information?"));
        else
            notifier.Inform(over + QStringLiteral("; it runs without undo information."));
        return nullptr;
    }
    StepHeader header;
    header.label = label;
    header.command = recording.command;
    const QString first = Absolute(paths.first());
    header.folder = first.left(std::max<qsizetype>(first.lastIndexOf(QLatin1Char('/')), 1));
    const QDateTime now = QDateTime::currentDateTime();
    header.createdMs = now.toMSecsSinceEpoch();
    header.utcOffset = now.offsetFromUtc();
    header.undoes = recording.undoes;
    try {
        return std::make_unique<CUndoRecorder>(*recording.store, header, paths);
    } catch (const FileError&) {
        notifier.Inform(QStringLiteral("The undo information cannot be kept in %1; the command runs without it.")
                            .arg(QDir::toNativeSeparators(recording.store->Folder())));
        return nullptr;
    }
}

void CUndoRecorder::RunRecorded(const UndoRecording& recording, const QString& label, const QStringList& paths,
                                Notifier& notifier, const std::function<void()>& change)
{
    bool cancelled = false;
    const std::unique_ptr<CUndoRecorder> recorder = Open(recording, label, paths, notifier, cancelled);
    if (cancelled)
        return;
    const ChangeRecorderScope scope(recorder.get());
    change();
}

int CUndoRecorder::Capture(const QString& path, const Change* change)
{
    CReadOnlyFile file(path);
    const bool withTag = change || (m_ends & headEnd);
    file.Preload(withTag ? kPreloadHead : 0, kPreloadEnd);
    const struct stat& st = file.Status();
    // The ends this change reaches join those the run's changes reached;
    // the file keeps those, the part between them is only digested.
    const AudioSpan layout = FindAudioSpan(file, withTag);
    if (change && change->keepsRange) {
        m_ends |= (change->from > 0 ? headEnd : noEnds) | (change->to < file.Size() ? tailEnd : noEnds);
    } else if (change) {
        m_ends |= (change->from < layout.start ? headEnd : noEnds) | (change->to > layout.end ? tailEnd : noEnds);
    }
    AudioSpan span{(m_ends & headEnd) ? layout.start : 0, (m_ends & tailEnd) ? layout.end : file.Size()};
    if (change)
        span = Outside(span, change->from, change->to, change->keepsRange);

    Slot slot;
    slot.path = path;
    slot.audioStart = span.start;
    slot.audioLength = span.Length();
    slot.ends = m_ends;
    slot.device = st.st_dev;
    slot.inode = st.st_ino;
    slot.size = st.st_size;
    slot.mtimeNs = Nanoseconds(st.st_mtim);
    slot.ctimeNs = Nanoseconds(st.st_ctim);
    const int index = int(m_slots.size());
    m_slots.push_back(slot);
    m_slotOfPath.insert(path, index);

    FileCapture capture;
    capture.slot = index;
    capture.path = path;
    capture.size = file.Size();
    capture.mtimeNs = slot.mtimeNs;
    capture.mode = st.st_mode & 07777;
    capture.head = file.ReadAt(0, span.start);
    capture.tailStart = span.end;
    capture.tail = file.ReadAt(span.end, file.Size() - span.end);
    capture.audioDigest = AudioDigest(file, span.start, span.end);
    Append(capture);
    return index;
}

// Captures the files the run reaches after `path` that are not captured
// yet, or not with every end the run's changes reach, and flushes them with
// the captures before.
void CUndoRecorder::CaptureAhead(const QString& path)
{
    if (const auto found = m_upcomingIndex.constFind(path); found != m_upcomingIndex.cend()) {
        const qsizetype end = std::min(m_upcoming.size(), *found + 1 + m_aheadFiles);
        qsizetype bytes = 0;
        for (qsizetype i = *found + 1; i < end && bytes < kAheadBytes; ++i) {
            if (const auto slot = m_slotOfPath.constFind(m_upcoming[i]); slot != m_slotOfPath.cend()) {
                const Slot& captured = m_slots[*slot];
                if (captured.touched || (captured.ends | m_ends) == captured.ends)
                    continue;
            }
            const qsizetype before = m_pending.size();
            try {
                Capture(m_upcoming[i], nullptr);
            } catch (const FileError&) {
                // Captured again when it is changed, or never changed.
            }
            bytes += m_pending.size() - before;
            if (m_pending.size() >= kWritePiece)
                WriteOut(false);
        }
        m_aheadFiles = std::min(m_aheadFiles * 4, kMaxAheadFiles);
    }
    WriteOut(true);
}

// The file of slot `index` is changed already and about to be changed where
// its capture did not keep. The part between its kept ends is still as it
// was: the bytes of it the change reaches are kept now, flushed first.
void CUndoRecorder::CaptureMoreOf(int index, const Change& change)
{
    Slot& slot = m_slots[index];
    const CReadOnlyFile file(slot.path);
    const qint64 end = slot.audioStart + slot.audioLength;
    const AudioSpan kept = Outside({slot.audioStart, end}, change.from, change.to, change.keepsRange);
    Append(CaptureMore{index, file.ReadAt(slot.audioStart, kept.start - slot.audioStart),
                       file.ReadAt(kept.end, end - kept.end), AudioDigest(file, kept.start, kept.end)});
    const quint8 ends = (kept.start > slot.audioStart ? headEnd : noEnds) | (kept.end < end ? tailEnd : noEnds);
    slot.audioStart = kept.start;
    slot.audioLength = kept.Length();
    slot.ends |= ends;
    // The files to come are captured with that end too.
    if ((m_ends | ends) != m_ends) {
        m_ends |= ends;
        const QString path = slot.path;  // the slots may move as more are captured
        CaptureAhead(path);
    } else {
        WriteOut(true);
    }
}

CUndoRecorder::Slot& CUndoRecorder::SlotToChange(const QString& path, const Change* change)
{
    // After a failed write to the journal nothing more is changed.
    if (m_writeError != 0)
        throw FileError::FromErrno(m_writeError, path);
    ResolveMoves();
    if (const auto found = m_slotOfPath.constFind(path); found != m_slotOfPath.cend()) {
        const int index = *found;
        if (m_slots[index].touched) {
            if (change && !m_slots[index].Fits(*change))
                CaptureMoreOf(index, *change);
            return m_slots[index];
        }
        if (m_slots[index].Unchanged(StatOrThrow(path)) && (!change || m_slots[index].Fits(*change)))
            return m_slots[index];
    }
    // Not captured, changed since, or about to be changed where its capture
    // did not keep.
    const int index = Capture(path, change);
    CaptureAhead(path);
    return m_slots[index];
}

void CUndoRecorder::AddIntent(Slot& slot, const Intent& intent)
{
    const int index = int(&slot - m_slots.data());
    if (!slot.touched) {
        slot.touched = true;
        ++m_changedFiles;
    }
    if (!m_toFinish.contains(index))
        m_toFinish.append(index);
    Intent record = intent;
    record.slot = index;
    Append(record);
    WriteOut(false);
}

void CUndoRecorder::BeforeWrite(const QString& path, qint64 from, qint64 to)
{
    const Change change{from, to, false};
    Slot& slot = SlotToChange(Absolute(path), &change);
    if (!slot.Fits(change))
        throw FileError(FileCause::generic, path);  // would change audio the step has not kept
    AddIntent(slot, {.kind = Intent::Kind::content, .audioStart = slot.audioStart});
}

void CUndoRecorder::BeforeRewrite(const QString& path, qint64 prefixSize, qint64 keepFrom, qint64 keepTo)
{
    const Change change{keepFrom, keepTo, true};
    Slot& slot = SlotToChange(Absolute(path), &change);
    if (!slot.Fits(change))
        throw FileError(FileCause::generic, path);
    slot.audioStart = prefixSize + slot.audioStart - keepFrom;
    AddIntent(slot, {.kind = Intent::Kind::content, .audioStart = slot.audioStart});
}

void CUndoRecorder::BeforeAttributesChange(const QString& path)
{
    AddIntent(SlotToChange(Absolute(path), nullptr), {.kind = Intent::Kind::attributes});
}

void CUndoRecorder::BeforeMove(const QString& from, const QString& to)
{
    // A new file of ours (a temporary file taking its name) was no user's
    // file before: the step leaves it where it is.
    if (FileNameOf(from).startsWith(QStringLiteral(".quorvel-")))
        return;
    Slot& slot = SlotToChange(Absolute(from), nullptr);
    slot.moveTo = Absolute(to);
    m_pendingMoves.append(int(&slot - m_slots.data()));
    AddIntent(slot, {.kind = Intent::Kind::move, .from = slot.path, .to = slot.moveTo});
}

void CUndoRecorder::CreatedFolder(const QString& path)
{
    Append(undo::CreatedFolder{Absolute(path)});
    WriteOut(false);
}

// A move announced is confirmed once its source is gone and its target there.
void CUndoRecorder::ResolveMoves()
{
    for (const int index : std::as_const(m_pendingMoves)) {
        Slot& slot = m_slots[index];
        if (!Exists(slot.path) && Exists(slot.moveTo)) {
            m_slotOfPath.remove(slot.path);
            slot.path = slot.moveTo;
            m_slotOfPath.insert(slot.path, index);
        }
        slot.moveTo.clear();
    }
    m_pendingMoves.clear();
}

void CUndoRecorder::FinishFiles()
{
    ResolveMoves();
    for (const int index : std::as_const(m_toFinish)) {
        const Slot& slot = m_slots[index];
        try {
            const CReadOnlyFile file(slot.path);
            const struct stat& st = file.Status();
            Append(FileAfter{index, slot.path, file.Size(), Nanoseconds(st.st_mtim), slot.audioStart,
                             DigestAroundAudio(file, slot.audioStart, slot.audioLength)});
        } catch (const FileError&) {
            // Gone: the undo finds it by its intents.
        }
    }
    m_toFinish.clear();
    // Written with the next intent or flush: what a command left is needed
    // once it ends, and a step cut short finds the files by their intents.
}

void CUndoRecorder::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_changedFiles == 0) {
        m_store.RemoveStep(m_id);
        return;
    }
    const QString part = m_store.JournalPath(m_id, false);
    FinishFiles();
    Append(StepEnd{});
    WriteOut(true);
    // The new name is not flushed: a journal that keeps the old one after a
    // crash ends in its end record all the same, and is undone alike.
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(m_store.JournalPath(m_id, true)).constData()) != 0)
        throw FileError::FromErrno(errno, part);
    m_store.Prune(m_id);
}

void CUndoRecorder::Append(const Record& record)
{
    m_pending += EncodeRecord(record);
}

void CUndoRecorder::WriteOut(bool sync)
{
    const QString journal = m_store.JournalPath(m_id, false);
    qsizetype done = 0;
    while (done < m_pending.size()) {
        const ssize_t n = ::write(m_fd, m_pending.constData() + done, size_t(m_pending.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_writeError = n < 0 ? errno : EIO;
            throw FileError::FromErrno(m_writeError, journal);
        }
        done += n;
    }
    m_pending.resize(0);  // keeps its memory for the next records
    if (sync && ::fdatasync(m_fd) != 0) {
        m_writeError = errno;
        throw FileError::FromErrno(m_writeError, journal);
    }
}
