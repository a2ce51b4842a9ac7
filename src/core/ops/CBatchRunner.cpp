#include "ops/CBatchRunner.h"

#include "model/FileError.h"
#include "ops/PreserveTimes.h"

#include <cerrno>
#include <exception>

namespace {

// Runs `end` when the scope is left, however it is left.
class ScopeExit {
public:
    explicit ScopeExit(const std::function<void()>& fn) : m_fn(fn) {}
    ~ScopeExit()
    {
        if (m_fn)
            m_fn();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    const std::function<void()>& m_fn;
};

// The operating system's last error for a failure that carries no code.
int LastOsError()
{
    return errno != 0 ? errno : EIO;
}

}  // namespace

TagList WorkingListForTab(int currentTab)
{
    return currentTab == 0 ? TagList::V1 : TagList::V2;
}

const QString& CBatchRunner::NoSelectionMessage()
{
    static const QString text = QStringLiteral("No items were selected!\n");
    return text;
}

QString CBatchRunner::StoppedText(const CStatusLine& status)
{
    return QStringLiteral("Status: %1 stopped after %2 of %3 Files")
        .arg(ShownLabel(status.progressLabel))
        .arg(status.progressDone)
        .arg(status.progressTotal);
}

BatchResult CBatchRunner::RunBatch(TagList working, const RowSelection& selection, const QString& label,
                                   const PerFileWork& perFile, const BatchOptions& options)
{
    BatchResult result;
    // 1. The ready guard: no nesting, and every way out sets it back.
    CReadyGuard guard(m_ready);
    if (!guard)
        return result;

    // 2. The option prompt; cancelling ends the command.
    if (options.optionPrompt && !options.optionPrompt())
        return result;

    // 3. Wait cursor, currentDir (the window's hooks); `end` runs on every way out.
    if (hooks.begin)
        hooks.begin();
    ScopeExit atEnd(hooks.end);

    // 4. Count and start the status line.
    result.selected = selection.SelectedCount();
    m_status.StartProgress(result.selected, label);

    // 5. Nothing selected: one message, no file touched.
    int r = selection.NextSelected(-1);
    if (r < 0 || r >= m_model.RowCount(working)) {
        m_notifier.Inform(NoSelectionMessage());
        return result;
    }

    // The undo step of the run: every change of a file below is recorded.
    QStringList paths;
    for (const int row : SelectedRows(selection)) {
        if (row >= m_model.RowCount(working))
            break;
        paths.append(m_model.RowPath(working, row).filePath);
    }
    bool cancelled = false;
    const std::unique_ptr<CUndoRecorder> recorder = CUndoRecorder::Open(undo, label, paths, m_notifier, cancelled);
    if (cancelled)
        return result;
    const ChangeRecorderScope recording(recorder.get());
    result.ran = true;

    // 6. The walk.
    while (r >= 0 && r < m_model.RowCount(working)) {
        // a. The next row is taken before the file is touched.
        int next = selection.NextSelected(r);
        if (next <= r)
            next = -1;
        result.rows.append(r);

        // b. The path.
        const QString path = m_model.RowPath(working, r).filePath;

        // c. A fresh status clears the error of an earlier run.
        CErrorStatus status;
        m_model.SetRowStatus(working, r, status);

        // d. The work, e. success, f. failure recorded and consumed.
        bool ok = false;
        errno = 0;
        try {
            PreserveTimes(path, [&] { perFile(r, path); }, preserveTime, [&] {
                // A rename or move has updated the row's path.
                return r < m_model.RowCount(working) ? m_model.RowPath(working, r).filePath : QString();
            });
            ok = true;
        } catch (const FileError& e) {
            status.fileCause = static_cast<int>(e.cause());
            if (status.fileCause == 0)
                status.fileCause = static_cast<int>(FileCause::generic);
            status.message = e.message();
        } catch (const OsError& e) {
            status.osError = e.code() != 0 ? e.code() : EIO;
        } catch (...) {
            status.osError = LastOsError();
        }
        if (recorder)
            recorder->FinishFiles();
        if (ok) {
            ++result.succeeded;
            m_status.StepProgress();
        } else {
            ++result.failed;
            if (r < m_model.RowCount(working))
                m_model.SetRowStatus(working, r, status);
        }

        // g. The window's pause between two files; a stop leaves the rest untouched.
        r = next;
        if (r >= 0 && hooks.betweenFiles && hooks.betweenFiles()) {
            result.stopped = true;
            m_status.ShowStatus(StoppedText(m_status));
            break;
        }
    }

    if (recorder) {
        try {
            recorder->Close();
            result.undoStep = recorder->ChangedFiles() > 0 ? recorder->Id() : 0;
        } catch (const FileError&) {
            // The step stays as a killed run leaves it, and can be undone.
            result.undoStep = recorder->Id();
        }
    }

    // 7. Repaint, reload the editor.
    if (hooks.walked)
        hooks.walked();
    // 8. `end` and the ready guard, on leaving.
    return result;
}
