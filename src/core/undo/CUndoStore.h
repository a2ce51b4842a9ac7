#pragma once
// The folder of undo steps, shared by the window and quorvel-cli:
// $XDG_STATE_HOME/quorvel/undo/ (mode 0700), one folder per step named by
// its number, newer steps bigger. Each step lives in files of its own, so
// damage to one never reaches another. The newest kMaxSteps steps are kept,
// within kMaxBytes; older ones are removed as new ones close.

#include "undo/UndoStep.h"

#include <QString>

#include <functional>

class CUndoStore {
public:
    static constexpr int kMaxSteps = 50;
    static constexpr qint64 kMaxBytes = qint64(512) * 1024 * 1024;

    explicit CUndoStore(QString folder = DefaultFolder());

    // $XDG_STATE_HOME/quorvel/undo, $HOME/.local/state/quorvel/undo when
    // the variable is unset or not an absolute path.
    static QString DefaultFolder();

    const QString& Folder() const { return m_folder; }
    // The limit of all steps together, and of one step.
    qint64 maxBytes = kMaxBytes;

    // The numbers of the steps kept, newest first.
    QList<qint64> StepIds() const;
    // Every step kept, newest first, with `undone` set; read up to the
    // first for which `last` returns true, when given.
    QList<undo::UndoStep> Steps(const std::function<bool(const undo::UndoStep&)>& last = {}) const;
    // The steps that undoing step `id` takes back, newest first: the steps
    // in force newer than it (an undo of a step newer than `id` and that step
    // cancel out, so neither; a damaged one cannot be, so it is passed over),
    // then `id` itself. With `id` 0, the newest step
    // in force alone. Empty, with `problem` set, when it cannot be done; no
    // step is then undone in part or skipped.
    QList<undo::UndoStep> StepsToUndo(qint64 id, QString& problem) const;
    // The journal file of a step: "journal" once it is closed, "journal.part"
    // while its command runs or when it was killed.
    QString JournalPath(qint64 id, bool closed) const;

    // Creates the folder of a new step (and the store's folder, 0700) and
    // returns its number. Throws FileError.
    qint64 CreateStep() const;
    // Removes the oldest steps beyond the limits; never `keep` nor a step
    // whose command is running.
    void Prune(qint64 keep) const;
    // Removes the step `id` and its folder.
    void RemoveStep(qint64 id) const;

private:
    undo::UndoStep Load(qint64 id) const;
    QString StepFolder(qint64 id) const;

    QString m_folder;
};
