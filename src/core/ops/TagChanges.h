#pragma once
// The field changes a command plans for one file. Replace in fields and
// Number Tracks plan each file with one function that serves both the
// dialog's preview and the write, so the preview shows what the command
// does. The write goes through Write Tags' writer.

#include "model/CFileListModel.h"
#include "model/FileError.h"
#include "ops/EditorValues.h"

#include <QList>
#include <QString>

#include <functional>

struct FieldChange {
    EditorField field;
    QString oldText;  // as the list shows it now
    QString newText;  // as the list will show it
};

struct TagChangePlan {
    QList<FieldChange> changes;  // none: the file is not touched
    // Not none: the tag cannot hold a change (a ID3v1.1 track outside 0 to
    // 255, a genre outside the genre table); nothing of the file is written.
    FileCause refusal = FileCause::none;
};

// "Title", "Artist", "Album", "Year", "Comment", "Genre", "Track".
QString FieldLabel(EditorField field);
// The text the record shows in the field.
const QString& FieldText(const structID3v11& record, EditorField field);
const QString& FieldText(const structID3v2x& record, EditorField field);

// Writes the plan into the file of `row` in the tag version of `list`, in one
// write of the tag, and reads both rows of the file again. A plan without
// changes leaves the file untouched; a refusal throws FileError.
void WriteTagChanges(CFileListModel& model, TagList list, int row, const TagChangePlan& plan);

// What a command would change in the selected files.
struct ChangePreview {
    struct Line {
        QString fileName;
        QString field;    // FieldLabel
        QString oldText;
        QString newText;
        QString problem;  // why the file is left as it is; empty when it is written

        QString Change() const;  // "old -> new", an empty text shown as "(empty)"
    };
    QList<Line> lines;      // the first changes, in row order
    int changes = 0;        // every change, shown or not
    int changedFiles = 0;   // files that would be written
    int refusedFiles = 0;   // files that would fail

    // "3 files change" or "1 file changes; 2 files cannot take the change";
    // "Nothing changes" when no file changes.
    QString Summary() const;
};

inline constexpr int previewLineLimit = 200;

// The plans of `rows`, in the order given, gathered into a preview of at
// most `limit` lines.
ChangePreview PreviewChanges(const CFileListModel& model, TagList list, const QList<int>& rows,
                             const std::function<TagChangePlan(int row)>& planOfRow,
                             int limit = previewLineLimit);
