#pragma once
// Records one undo step while a batch runs: the active ChangeRecorder of the
// run. Before a file is first changed its path, state and the bytes of the
// regions the change reaches (the tags before or behind the audio) are in
// the journal and flushed to disk; before every change an intent says what
// is about to happen; after each file of the run, what the command left. A
// process killed at any moment leaves a journal that restores every file it
// had changed.
//
// Flushing costs a disk round trip, so the files the run will reach next
// (`upcoming`) are captured ahead in growing groups and flushed together,
// keeping the regions the run's changes have reached so far; a file changed
// since its capture, or about to be changed where its capture did not keep,
// is captured again (or, once changed, has more of it kept) first.

#include "undo/CUndoStore.h"
#include "undo/ChangeRecorder.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

class Notifier;

// What a batch run records; no store: nothing.
struct UndoRecording {
    CUndoStore* store = nullptr;
    QString command{};       // the command-line word; empty in the window
    qint64 undoes = 0;       // the step an undo run undoes
    bool askOverLimit = false;  // the window asks before running without undo
};

class CUndoRecorder : public ChangeRecorder {
public:
    // Opens a new step of `store`; throws FileError when it cannot.
    CUndoRecorder(CUndoStore& store, const undo::StepHeader& header, QStringList upcoming);
    // Closes the step when Close was not called (as a killed run leaves it).
    ~CUndoRecorder() override;

    // Opens the step of a run over `paths`, unless `recording` has no store
    // or the step would pass the size limit (said through `notifier` first;
    // `cancelled` when the user then declines to run without undo). A step
    // that cannot be opened is said and the run goes on without one.
    static std::unique_ptr<CUndoRecorder> Open(const UndoRecording& recording, const QString& label,
                                               const QStringList& paths, Notifier& notifier, bool& cancelled);
    // Runs `change` of the files `paths` outside a batch run (an in-place
    // rename, the write of an edited row) as a step of its own.
    static void RunRecorded(const UndoRecording& recording, const QString& label, const QStringList& paths,
                            Notifier& notifier, const std::function<void()>& change);

    // After each file of the run: records what the run left of the files it
    // changed since the last call (written to the journal with what follows).
    void FinishFiles();
    // Ends the step, flushed, and removes the steps beyond the limits. A
    // step that changed nothing is removed.
    void Close();

    qint64 Id() const { return m_id; }
    int ChangedFiles() const { return m_changedFiles; }

    void BeforeWrite(const QString& path, qint64 from, qint64 to) override;
    void BeforeRewrite(const QString& path, qint64 prefixSize, qint64 keepFrom, qint64 keepTo) override;
    void BeforeAttributesChange(const QString& path) override;
    void BeforeMove(const QString& from, const QString& to) override;
    void CreatedFolder(const QString& path) override;

private:
    struct Slot;
    // A region the next change of a file rewrites, to keep out of the part
    // the step only digests.
    struct Change {
        qint64 from = 0;
        qint64 to = 0;
        bool keepsRange = false;  // [from, to) is kept rather than changed
    };
    // The ends of a file a capture keeps.
    enum Ends : quint8 { noEnds = 0, headEnd = 1, tailEnd = 2 };

    Slot& SlotToChange(const QString& path, const Change* change);
    int Capture(const QString& path, const Change* change);
    void CaptureAhead(const QString& path);
    void CaptureMoreOf(int index, const Change& change);
    void ResolveMoves();
    void AddIntent(Slot& slot, const undo::Intent& intent);
    void Append(const undo::Record& record);
    void WriteOut(bool sync);

    CUndoStore& m_store;
    qint64 m_id = 0;
    int m_fd = -1;
    QByteArray m_pending;
    QStringList m_upcoming;
    QHash<QString, qsizetype> m_upcomingIndex;
    std::vector<Slot> m_slots;
    quint8 m_ends = noEnds;  // the ends the run's changes have reached
    qsizetype m_aheadFiles;
    QHash<QString, int> m_slotOfPath;  // captured files by current path
    QList<int> m_toFinish;
    QList<int> m_pendingMoves;
    int m_changedFiles = 0;
    int m_writeError = 0;
    bool m_closed = false;
};
