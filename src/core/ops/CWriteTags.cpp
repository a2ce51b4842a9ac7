/*
 * Builds ID3v1.1 or ID3v2.x field sets from the editor values and from values a format reads out
 * of a path, and writes each set with one call. CBatchRunner calls WriteRow for each selected row.
 * WriteRow uses format mode when the constructor created the engine and editor mode otherwise, and
 * it rereads the file's rows only after the write returns. In format mode the editor fields are
 * collected first, and the format values are laid over them.
 */
#include "ops/CWriteTags.h"

#include "format/FormatTokens.h"
#include "model/Columns.h"
#include "model/Notifier.h"
#include "model/RowRefresh.h"
#include "tags/Genres.h"
#include "tags/massid3lib.h"

#include <algorithm>

namespace {

const QString kUnsupportedToken = QStringLiteral("Error in custom format tagging");

// The track byte for a number: one outside 0 to 255 is passed on as such
// and stored as 0 by the writer.
int TrackByte(long long number)
{
    // Clamping keeps a large number inside int range: 300 becomes 256 and -5 becomes -1, both out
    // of range, while 12 stays 12.
    return int(std::clamp(number, -1LL, 256LL));
}

// Sets `field` to `text` in the ID3v1.1 fields to be written.
void PutFieldV1(ID3v1Fields& fields, EditorField field, const QString& text)
{
    switch (field) {
    case EditorField::title: fields.title = text; break;
    case EditorField::artist: fields.artist = text; break;
    case EditorField::album: fields.album = text; break;
    case EditorField::year: fields.year = text; break;
    case EditorField::comment: fields.comment = text; break;
    // The ID3v1.1 fields hold the genre as its table index and the track as a number, not as text.
    case EditorField::genre: fields.genre = GenreIndexFromName(text); break;
    case EditorField::track: fields.track = TrackByte(LeadingNumber(text)); break;
    }
}

std::optional<QString>& FieldV2(ID3v2Fields& fields, EditorField field)
{
    switch (field) {
    case EditorField::title: return fields.title;
    case EditorField::artist: return fields.artist;
    case EditorField::album: return fields.album;
    case EditorField::year: return fields.year;
    case EditorField::comment: return fields.comment;
    case EditorField::genre: return fields.genre;
    // Track breaks out to the return below, as does any value not listed, so every path yields a
    // reference.
    case EditorField::track: break;
    }
    return fields.track;
}

// Walks the pairs of a format's values: `write` gets the field of each pair
// that has a writer; "<Ignore>" is skipped, any other token reported.
template <class Write>
void ForEachWritablePair(const QList<FieldValue>& values, Notifier& notifier, Write write)
{
    for (const FieldValue& pair : values) {
        if (pair.token == tokenIgnore)
            continue;
        if (const auto field = EditorFieldOfToken(pair.token))
            write(*field, pair.value);
        else
            notifier.Inform(kUnsupportedToken);
    }
}

}  // namespace

void WriteEditorToFile(const QString& path, TagList list, const EditorValues& editor)
{
    if (list == TagList::V2) {
        WriteID3v2Fields(path, EditorFieldsV2(editor));
        return;
    }
    massid3lib::WriteID3v1Fields(path, EditorFieldsV1(editor));
}

ID3v1Fields EditorFieldsV1(const EditorValues& editor)
{
    ID3v1Fields fields;
    for (EditorField field : editorFieldOrder) {
        if (editor[field].TakesPart())
            PutFieldV1(fields, field, editor[field].text);
    }
    return fields;
}

ID3v2Fields EditorFieldsV2(const EditorValues& editor)
{
    ID3v2Fields fields;
    for (EditorField field : editorFieldOrder) {
        // A field left out keeps an empty optional in the ID3v2.x set.
        if (editor[field].TakesPart())
            FieldV2(fields, field) = editor[field].text;
    }
    return fields;
}

void WriteValuesV1(ID3v1Fields& fields, const QList<FieldValue>& values, Notifier& notifier)
{
    ForEachWritablePair(values, notifier, [&](EditorField field, const QString& value) {
        // A track value whose leading number is 0, such as an empty text, leaves the track already
        // in `fields`; in TagFileByFormat that is the editor's track.
        if (field != EditorField::track || LeadingNumber(value) != 0)
            PutFieldV1(fields, field, value);
    });
}

void WriteValuesV2(ID3v2Fields& fields, const QList<FieldValue>& values, Notifier& notifier)
{
    ForEachWritablePair(values, notifier, [&](EditorField field, const QString& value) {
        // An empty value leaves the editor's value, or an earlier pair's, in place.
        if (!value.isEmpty())
            FieldV2(fields, field) = value;
    });
}

CWriteTags::CWriteTags(CFileListModel& model, Notifier& notifier, TagList list, EditorValues editor,
                       FormatChoice formats)
    : m_model(model), m_notifier(notifier), m_list(list), m_editor(std::move(editor)), m_formats(std::move(formats))
{
    // Built once per command, so every row is read with the same formats and notifier.
    if (m_formats.InUse())
        m_engine.emplace(m_formats.nameFormat, m_formats.dirFormat, m_notifier);
}

QString CWriteTags::Label() const
{
    if (m_formats.useNameFormat && m_formats.useDirFormat)
        return QStringLiteral("Tagged using Filename && Directory Format");
    if (m_formats.useNameFormat)
        return QStringLiteral("Tagged using Filename Format");
    if (m_formats.useDirFormat)
        return QStringLiteral("Tagged using Directory Format");
    return QStringLiteral("Mass Tagged");
}

void CWriteTags::WriteRow(int row, const QString& path)
{
    if (m_engine)
        TagFileByFormat(path);
    else
        WriteEditorToFile(path, m_list, m_editor);
    // Reached only when the write returned; a throw leaves the rows as they were last read.
    RefreshFileRows(m_model, m_list, row);
}

BatchResult CWriteTags::Run(CBatchRunner& runner, const RowSelection& selection)
{
    // The callback holds this, so this object must stay alive while the runner uses it.
    return runner.RunBatch(m_list, selection, Label(),
                           [this](int row, const QString& path) { WriteRow(row, path); });
}

void CWriteTags::TagFileByFormat(const QString& path)
{
    QList<FieldValue> values;
    // The name is passed without its extension, so the format never sees the extension.
    if (m_formats.useNameFormat)
        values += m_engine->FileNameFields(cfid3lib::NameWithoutExtension(path));
    if (m_formats.useDirFormat)
        values += m_engine->FolderFields(path);

    if (m_list == TagList::V1) {
        // Starts from the editor fields, lays the format values over them, and writes the result
        // in one call.
        ID3v1Fields fields = EditorFieldsV1(m_editor);
        WriteValuesV1(fields, values, m_notifier);
        massid3lib::WriteID3v1Fields(path, fields);
    } else {
        ID3v2Fields fields = EditorFieldsV2(m_editor);
        WriteValuesV2(fields, values, m_notifier);
        WriteID3v2Fields(path, fields);
    }
}
