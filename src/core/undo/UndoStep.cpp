/*
 * Folds the decoded records of a journal into an UndoStep. A FileCapture is held by its slot until
 * an Intent or CaptureMore first names that slot. Only then is a StepFile made from it, so `files`
 * holds only changed files, in first-change order. An Intent or CaptureMore for a slot with no
 * capture marks the step damaged and stops the fold.
 */
#include "undo/UndoStep.h"

#include "model/CStatusLine.h"

#include <QHash>

namespace undo {

QString UndoStep::LabelText() const
{
    return ShownLabel(header.label);
}

UndoStep BuildStep(const QList<Record>& records)
{
    UndoStep step;
    // Captures waiting for their first change, and a later capture with the same slot replaces an
    // earlier one.
    QHash<int, FileCapture> captures;
    QHash<int, qsizetype> fileOfSlot;
    // The returned pointer points into step.files and is only valid until the next append to it.
    auto fileFor = [&](int slot) -> StepFile* {
        if (const auto found = fileOfSlot.constFind(slot); found != fileOfSlot.cend())
            return &step.files[*found];
        const auto capture = captures.constFind(slot);
        if (capture == captures.cend())
            return nullptr;
        fileOfSlot.insert(slot, step.files.size());
        step.files.append(StepFile{*capture});
        return &step.files.last();
    };
    for (const Record& record : records) {
        if (const auto* header = std::get_if<StepHeader>(&record)) {
            step.header = *header;
        } else if (const auto* capture = std::get_if<FileCapture>(&record)) {
            captures.insert(capture->slot, *capture);
        } else if (const auto* intent = std::get_if<Intent>(&record)) {
            StepFile* file = fileFor(intent->slot);
            if (!file) {
                step.problem = QStringLiteral("the step is damaged");
                return step;
            }
            switch (intent->kind) {
            case Intent::Kind::content:
                file->audioStarts.append(intent->audioStart);
                break;
            case Intent::Kind::attributes:
                break;  // restored from the capture like every file's attributes
            case Intent::Kind::move:
                file->moves.append({intent->from, intent->to});
                break;
            }
        } else if (const auto* more = std::get_if<CaptureMore>(&record)) {
            StepFile* file = fileFor(more->slot);
            // The grown head and tail must not overlap. With head 100 and more 50 + 30 bytes, 180
            // must not exceed tailStart, so a tailStart of 200 passes and one of 150 fails.
            if (!file || file->before.head.size() + more->head.size() + more->tail.size() > file->before.tailStart) {
                step.problem = QStringLiteral("the step is damaged");
                return step;
            }
            // The part between head and tail shrinks: it starts further in
            // wherever an earlier change of the step had put it.
            file->before.head += more->head;
            file->before.tail.prepend(more->tail);
            file->before.tailStart -= more->tail.size();
            file->before.audioDigest = more->audioDigest;
            // Audio starts recorded so far move by the bytes added to the head, so 4096 with 512
            // more head bytes becomes 4608.
            for (qint64& start : file->audioStarts)
                start += more->head.size();
        } else if (const auto* folder = std::get_if<CreatedFolder>(&record)) {
            step.createdFolders.append(folder->path);
        } else if (const auto* after = std::get_if<FileAfter>(&record)) {
            // A FileAfter for a slot that never got a StepFile is dropped.
            if (const auto found = fileOfSlot.constFind(after->slot); found != fileOfSlot.cend())
                step.files[*found].after = *after;
        } else if (std::holds_alternative<StepEnd>(record)) {
            // Records after StepEnd are still applied; this only flags that the end was reached.
            step.closed = true;
        }
    }
    return step;
}

}  // namespace undo
