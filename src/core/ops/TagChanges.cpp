/*
 * Turns the field changes planned for a file into a write or a preview. WriteTagChanges either
 * throws a plan's refusal or writes its changes through the Write Tags editor writer, then rereads
 * both rows. PreviewChanges calls the same plan function for each row and counts the changes, the
 * changed files and the refused files, keeping at most a given number of lines. FieldLabel and
 * FieldText map an editor field to its label and to its member in either record type.
 */
#include "ops/TagChanges.h"

#include "model/RowRefresh.h"
#include "ops/CWriteTags.h"

namespace {

// Serves both record types, which share these member names. Track is returned after the switch, so
// every path returns a reference.
template <class Record>
const QString& TextOf(const Record& record, EditorField field)
{
    switch (field) {
    case EditorField::title: return record.title;
    case EditorField::artist: return record.artist;
    case EditorField::album: return record.album;
    case EditorField::year: return record.year;
    case EditorField::comment: return record.comment;
    case EditorField::genre: return record.genre;
    // Track breaks out of the switch, so the final return covers it and any value outside the
    // enum.
    case EditorField::track: break;
    }
    return record.track;
}

}  // namespace

QString FieldLabel(EditorField field)
{
    switch (field) {
    case EditorField::title: return QStringLiteral("Title");
    case EditorField::artist: return QStringLiteral("Artist");
    case EditorField::album: return QStringLiteral("Album");
    case EditorField::year: return QStringLiteral("Year");
    case EditorField::comment: return QStringLiteral("Comment");
    case EditorField::genre: return QStringLiteral("Genre");
    case EditorField::track: break;
    }
    return QStringLiteral("Track");
}

const QString& FieldText(const structID3v11& record, EditorField field)
{
    return TextOf(record, field);
}

const QString& FieldText(const structID3v2x& record, EditorField field)
{
    return TextOf(record, field);
}

void WriteTagChanges(CFileListModel& model, TagList list, int row, const TagChangePlan& plan)
{
    // The refusal is thrown before anything is written, so a refused file keeps every field,
    // including those the plan would have changed.
    if (plan.refusal != FileCause::none)
        throw FileError(plan.refusal, model.RowPath(list, row).filePath);
    // An empty plan returns before both the write and the reread, so the file and its rows stay
    // exactly as they are.
    if (plan.changes.isEmpty())
        return;
    // The changed fields as ticked editor fields: the same writer, the same
    // field rules as Write Tags.
    EditorValues values;
    // Each change ticks its field with the new text, so only the planned fields are written.
    for (const FieldChange& change : plan.changes)
        values.Tick(change.field, change.newText);
    WriteEditorToFile(model.RowPath(list, row).filePath, list, values);
    RefreshFileRows(model, list, row);
}

QString ChangePreview::Line::Change() const
{
    // An empty side is shown as "(empty)", so clearing a genre reads "Rock -> (empty)".
    const auto shown = [](const QString& text) { return text.isEmpty() ? QStringLiteral("(empty)") : text; };
    return shown(oldText) + QStringLiteral(" -> ") + shown(newText);
}

QString ChangePreview::Summary() const
{
    if (changedFiles == 0 && refusedFiles == 0)
        return QStringLiteral("Nothing changes");
    // One changed file gives "1 file changes" and three give "3 files change". No changed files
    // and one refused file give "0 files change; 1 file cannot take the change".
    QString text = changedFiles == 1 ? QStringLiteral("1 file changes")
                                     : QStringLiteral("%1 files change").arg(changedFiles);
    if (refusedFiles == 1)
        text += QStringLiteral("; 1 file cannot take the change");
    else if (refusedFiles > 1)
        text += QStringLiteral("; %1 files cannot take the change").arg(refusedFiles);
    return text;
}

ChangePreview PreviewChanges(const CFileListModel& model, TagList list, const QList<int>& rows,
                             const std::function<TagChangePlan(int row)>& planOfRow, int limit)
{
    ChangePreview preview;
    for (int row : rows) {
        const TagChangePlan plan = planOfRow(row);
        // A row with neither changes nor a refusal counts nowhere and adds no line.
        if (plan.changes.isEmpty() && plan.refusal == FileCause::none)
            continue;
        // Each counted file adds to exactly one of the two counts, chosen by whether its plan
        // carries a refusal.
        ++(plan.refusal == FileCause::none ? preview.changedFiles : preview.refusedFiles);
        const QString problem = plan.refusal == FileCause::none ? QString() : FileCauseMessage(plan.refusal);
        // A refused plan's changes still add lines, each with the refusal message as its problem.
        // A refused plan with no changes is counted as a file but adds no line.
        for (const FieldChange& change : plan.changes) {
            ++preview.changes;
            // Lines stop at limit while changes keeps counting: with limit 200 and 250 changes,
            // the preview holds 200 lines and changes is 250.
            if (preview.lines.size() < limit)
                preview.lines.append({model.RowPath(list, row).fileName, FieldLabel(change.field), change.oldText,
                                      change.newText, problem});
        }
    }
    return preview;
}
