#pragma once
// An undo step as read back from its journal: what it changed of each file,
// the folders it created, and whether it can be undone.

#include "undo/UndoRecords.h"

#include <QStringList>

#include <optional>
#include <utility>

namespace undo {

// One file the step changed.
struct StepFile {
    FileCapture before;
    QList<std::pair<QString, QString>> moves{};  // in order
    QList<qint64> audioStarts{};                 // where each content change put the audio; none: no content change
    std::optional<FileAfter> after{};            // missing when the command was killed
};

struct UndoStep {
    qint64 id = 0;
    StepHeader header;
    QList<StepFile> files;  // in the order they were first changed
    QStringList createdFolders;  // in the order they were created
    bool closed = false;    // ended normally (not killed)
    bool running = false;   // its command is still running
    bool undone = false;    // a later step undoes it
    qint64 bytes = 0;       // on disk
    QString problem;        // why it cannot be undone; empty when it can

    bool CanBeUndone() const { return problem.isEmpty() && !running; }
    // "<command>" for --list: the command-line word, else the label.
    QString CommandText() const { return header.command.isEmpty() ? header.label : header.command; }
    // The label with "&&" shown as "&".
    QString LabelText() const;
};

// The step the records describe (the header first).
UndoStep BuildStep(const QList<Record>& records);

}  // namespace undo
