/*
 * Takes back one recorded step file by file. The constructor puts the files in newest-change-first
 * order, FillModel lists each file at CurrentPath, and Run hands RestoreRow to the batch runner,
 * which calls RestoreFile for each row before the created folders are removed. RestoreFile first
 * checks that the file is where and as the step left it, using its size, time and digests. It then
 * rewrites its bytes, resets its mode, moves it back and resets its modification time. Mode and
 * time changes are announced to the active ChangeRecorder, so the undo run is itself recorded.
 */
#include "undo/CUndoRestore.h"

#include "model/FileError.h"
#include "ops/FileMove.h"
#include "tags/AtomicRewrite.h"
#include "undo/ChangeRecorder.h"
#include "undo/FileRegions.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace undo;

namespace {

// The folders above `path` that do not exist, made outermost first.
void MakeFoldersAbove(const QString& path)
{
    // Walks up from the parent folder while it is missing. For /a/b/c/f.mp3 with only /a present,
    // it collects /a/b then /a/b/c, each prepended so that /a/b is made first.
    QStringList missing;
    for (QString folder = path.left(path.lastIndexOf(QLatin1Char('/'))); !folder.isEmpty() && !Exists(folder);
         folder.truncate(folder.lastIndexOf(QLatin1Char('/'))))
        missing.prepend(folder);
    for (const QString& folder : std::as_const(missing))
        MakeFolder(folder);
}

}  // namespace

CUndoRestore::CUndoRestore(UndoStep step) : m_step(std::move(step))
{
    // Later changes are taken back first: a file may have taken the name
    // another one left.
    std::reverse(m_step.files.begin(), m_step.files.end());
}

QString CUndoRestore::Label() const
{
    return QStringLiteral("Undo ") + m_step.header.label;
}

QString CUndoRestore::CurrentPath(int index) const
{
    const StepFile& file = m_step.files[index];
    if (file.after)
        return file.after->path;
    // Killed before it was finished: follow the moves that happened.
    QString path = file.before.path;
    // Moves are followed in order. A move is taken only when the file really left `from` for `to`,
    // so a move that was announced but never done leaves the path unchanged.
    for (const auto& [from, to] : file.moves) {
        if (from == path && !Exists(from) && Exists(to))
            path = to;
    }
    return path;
}

void CUndoRestore::RefuseChanged(const QString& path) const
{
    throw FileError(FileCause::generic, path,
                    QStringLiteral("The file was changed after %1; it was left as it is.").arg(m_step.LabelText()));
}

QString CUndoRestore::RestoreFile(int index)
{
    const StepFile& file = m_step.files[index];
    const FileCapture& before = file.before;
    const qint64 audioLength = before.tailStart - before.head.size();
    QString path = CurrentPath(index);

    // Where the audio lies now; refused when the file is not as the step left it.
    qint64 audioStart = before.head.size();
    bool contentAsBefore = true;
    {
        const CReadOnlyFile now(path);
        if (file.after) {
            audioStart = file.after->audioStart;
            if (now.Size() != file.after->size || Nanoseconds(now.Status().st_mtim) != file.after->mtimeNs ||
                audioStart + audioLength > now.Size() ||
                DigestAroundAudio(now, audioStart, audioLength) != file.after->digest)
                RefuseChanged(path);
        }
        if (!file.audioStarts.isEmpty()) {
            // With an after state, only its audio start is tried. Otherwise every start the step
            // recorded is tried, latest first, and then the start before the step. The first start
            // whose last audio bytes digest as before is chosen.
            QList<qint64> candidates = file.after ? QList<qint64>{audioStart} : file.audioStarts;
            std::reverse(candidates.begin(), candidates.end());
            if (!file.after)
                candidates.append(qint64(before.head.size()));
            const auto found = std::find_if(candidates.cbegin(), candidates.cend(), [&](qint64 start) {
                return start + audioLength <= now.Size() &&
                       AudioDigest(now, start, start + audioLength) == before.audioDigest;
            });
            if (found == candidates.cend())
                RefuseChanged(path);
            audioStart = *found;
            // With no recorded audio starts this stays true and the bytes are not compared.
            contentAsBefore = now.Size() == before.size && audioStart == before.head.size() &&
                              now.ReadAt(0, audioStart) == before.head &&
                              now.ReadAt(before.tailStart, before.size - before.tailStart) == before.tail;
        }
    }
    const bool moved = path != before.path;
    if (moved && Exists(before.path))
        throw OsError(EEXIST);  // the old path is taken: the file stays

    if (!contentAsBefore)
        RewriteFile(path, before.head, audioStart, audioStart + audioLength, before.tail);
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        throw FileError::FromErrno(errno, path);
    // Only the permission bits are compared; for example, mode 0100644 compares as 0644.
    if ((st.st_mode & 07777) != before.mode) {
        if (ChangeRecorder* recorder = ChangeRecorder::Active())
            recorder->BeforeAttributesChange(path);
        if (::chmod(QFile::encodeName(path).constData(), before.mode) != 0)
            throw FileError::FromErrno(errno, path);
    }
    if (moved) {
        MakeFoldersAbove(before.path);
        MoveFileNoReplace(path, before.path);
        path = before.path;
    }
    // An unfinished file found unmoved and byte for byte as before keeps its current modification
    // time.
    if (!file.after && contentAsBefore && !moved)
        return path;  // the killed command never changed it
    if (ChangeRecorder* recorder = ChangeRecorder::Active())
        recorder->BeforeAttributesChange(path);
    struct timespec times[2];
    // The access time is left as it is. For mtimeNs 1500000000123, the modification time becomes
    // 1500 s and 123 ns.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = before.mtimeNs / 1000000000;
    times[1].tv_nsec = before.mtimeNs % 1000000000;
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        throw FileError::FromErrno(errno, path);
    return path;
}

void CUndoRestore::FillModel(CFileListModel& model) const
{
    model.Clear(FileCount());
    for (int i = 0; i < FileCount(); ++i) {
        const QString path = CurrentPath(i);
        model.Append({FileNameOf(path), path}, {}, {}, {}, {});
    }
    model.Link();
}

BatchResult CUndoRestore::Run(CFileListModel& files, CBatchRunner& runner)
{
    FillModel(files);
    const BatchResult result = runner.RunBatch(TagList::V1, CRowSelection::All(FileCount()), Label(),
                                               [&](int row, const QString&) { RestoreRow(files, row); });
    RemoveCreatedFolders();
    return result;
}

void CUndoRestore::RestoreRow(CFileListModel& model, int row)
{
    model.UpdateRowPath(TagList::V1, row, RestoreFile(row));
}

void CUndoRestore::RemoveCreatedFolders() const
{
    // The last created folder goes first, so an inner folder is removed before the folder holding
    // it. rmdir fails on a folder that is not empty, and its result is ignored.
    for (auto folder = m_step.createdFolders.crbegin(); folder != m_step.createdFolders.crend(); ++folder)
        ::rmdir(QFile::encodeName(*folder).constData());
}
