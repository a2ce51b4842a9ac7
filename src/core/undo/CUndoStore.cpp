/*
 * Keeps undo steps as numbered folders under one store folder and reads them back. Load decodes a
 * step's journal and marks it running while another process holds its lock. Steps walks the steps
 * newest first and works out which ones a later undo has taken back, and StepsToUndo builds from
 * that list the chain an undo must take back. CreateStep claims the next number by making its
 * folder, and Prune deletes the oldest steps once the count or byte limit is passed.
 */
#include "undo/CUndoStore.h"

#include "model/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace undo;

namespace {

// True when another process holds the journal's lock: its command runs.
bool IsLocked(const QString& path)
{
    // A journal that cannot be opened counts as unlocked. The shared lock succeeds unless some
    // process holds an exclusive one, and closing the descriptor drops any lock taken here.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

void MakePrivateFolder(const QString& path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        throw FileError::FromErrno(errno, path);
}

}  // namespace

CUndoStore::CUndoStore(QString folder) : m_folder(std::move(folder)) {}

QString CUndoStore::DefaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.startsWith(QLatin1Char('/')))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/quorvel/undo");
}

QString CUndoStore::StepFolder(qint64 id) const
{
    return m_folder + QLatin1Char('/') + QString::number(id);
}

QString CUndoStore::JournalPath(qint64 id, bool closed) const
{
    return StepFolder(id) + (closed ? QStringLiteral("/journal") : QStringLiteral("/journal.part"));
}

QList<qint64> CUndoStore::StepIds() const
{
    QList<qint64> ids;
    for (const QString& name : QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 id = name.toLongLong(&ok);
        // Only canonical positive numbers count: folders named 007 or +5 are ignored.
        if (ok && id > 0 && name == QString::number(id))
            ids.append(id);
    }
    std::sort(ids.begin(), ids.end(), std::greater<>());
    return ids;
}

UndoStep CUndoStore::Load(qint64 id) const
{
    QString problem;
    UndoStep step;
    const bool closed = QFileInfo::exists(JournalPath(id, true));
    QFile file(JournalPath(id, closed));
    if (!file.open(QIODevice::ReadOnly)) {
        // A journal.part that cannot be opened is not a problem, since the command may not have
        // written it yet.
        if (closed)
            step.problem = QStringLiteral("the step cannot be read");
    } else if (const auto records = DecodeJournal(file.readAll(), !closed, problem)) {
        step = BuildStep(*records);
        // A closed journal whose records do not end the step was truncated.
        if (closed && !step.closed && step.problem.isEmpty())
            step.problem = QStringLiteral("the step was cut short");
    } else {
        step.problem = problem;
    }
    step.id = id;
    step.bytes = file.size();
    step.running = !closed && IsLocked(file.fileName());
    return step;
}

QList<UndoStep> CUndoStore::Steps(const std::function<bool(const UndoStep&)>& last) const
{
    QList<UndoStep> steps;
    QList<qint64> undone;
    for (const qint64 id : StepIds()) {
        UndoStep step = Load(id);
        // A command killed before it changed a file leaves a step without
        // one, possibly without its header yet: there is nothing to undo.
        if (!step.running && step.files.isEmpty() && !QFileInfo::exists(JournalPath(id, true)))
            continue;
        // Steps come newest first, and an undo is always newer than the step it takes back, so the
        // undo is seen first. Example: if 6 undoes 5 and 5 undoes 3, then 6 marks 5 undone, so 5
        // marks nothing and 3 stays in force.
        step.undone = undone.contains(id);
        // A finished undo that is itself in force keeps its step undone.
        if (!step.undone && step.closed && step.problem.isEmpty() && step.header.undoes > 0)
            undone.append(step.header.undoes);
        steps.append(std::move(step));
        if (last && last(steps.last()))
            break;
    }
    return steps;
}

QList<UndoStep> CUndoStore::StepsToUndo(qint64 id, QString& problem) const
{
    // Reading stops at the first step in force when id is 0, or at step id (or the first older
    // one), so older steps are never loaded.
    const QList<UndoStep> steps = Steps([id](const UndoStep& s) { return id == 0 ? !s.undone : s.id <= id; });
    QList<UndoStep> chain;
    if (id == 0) {
        const auto newest = std::find_if(steps.cbegin(), steps.cend(), [](const UndoStep& s) { return !s.undone; });
        if (newest == steps.cend()) {
            problem = QStringLiteral("there is nothing to undo");
            return {};
        }
        chain.append(*newest);
    } else {
        const auto target = std::find_if(steps.cbegin(), steps.cend(), [id](const UndoStep& s) { return s.id == id; });
        if (target == steps.cend()) {
            problem = QStringLiteral("there is no step %1").arg(id);
            return {};
        }
        if (target->undone) {
            problem = QStringLiteral("step %1 is undone already").arg(id);
            return {};
        }
        // A newer step that cannot be undone is passed over; one whose
        // command still runs stops everything.
        for (auto step = steps.cbegin(); step != target; ++step) {
            // Plain steps have undoes 0 and pass the undoes test, while an undo of a step newer
            // than id fails it. A running step is kept so that the check below refuses the whole
            // chain.
            if (!step->undone && step->header.undoes <= id && (step->problem.isEmpty() || step->running))
                chain.append(*step);
        }
        chain.append(*target);
    }
    for (const UndoStep& step : std::as_const(chain)) {
        const QString why = step.running ? QStringLiteral("its command is still running") : step.problem;
        if (!why.isEmpty()) {
            problem = QStringLiteral("step %1 cannot be undone: %2").arg(step.id).arg(why);
            return {};
        }
    }
    return chain;
}

qint64 CUndoStore::CreateStep() const
{
    const QString parent = m_folder.left(m_folder.lastIndexOf(QLatin1Char('/')));
    if (!QDir().mkpath(parent))
        throw FileError(FileCause::accessDenied, parent);
    MakePrivateFolder(m_folder);
    const QList<qint64> ids = StepIds();
    for (qint64 id = ids.isEmpty() ? 1 : ids.first() + 1;; ++id) {
        // mkdir claims the number atomically. EEXIST means another process took it, so the next
        // number is tried.
        if (::mkdir(QFile::encodeName(StepFolder(id)).constData(), 0700) == 0)
            return id;
        if (errno != EEXIST)
            throw FileError::FromErrno(errno, StepFolder(id));
    }
}

void CUndoStore::Prune(qint64 keep) const
{
    qint64 total = 0;
    int count = 0;
    for (const qint64 id : StepIds()) {
        qint64 bytes = 0;
        bool running = false;
        for (const bool closed : {true, false}) {
            const QFileInfo info(JournalPath(id, closed));
            bytes += info.exists() ? info.size() : 0;
            running = running || (!closed && info.exists() && IsLocked(info.filePath()));
        }
        total += bytes;
        ++count;
        // Totals grow as steps get older, so once the count or byte limit is passed, every older
        // step is removed too, except keep and running ones. Example: with maxBytes 100 and steps
        // of 30, 50 and 40 bytes, the totals are 30, 80 and 120, so the third step goes.
        if (id == keep || running || (count <= kMaxSteps && total <= maxBytes))
            continue;
        RemoveStep(id);
    }
}

void CUndoStore::RemoveStep(qint64 id) const
{
    QDir(StepFolder(id)).removeRecursively();
}
