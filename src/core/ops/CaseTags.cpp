/*
 * Rewrites a file's tag fields in corrected letter case, using the record its list row holds, then
 * reads the file's rows again. The ID3v1.1 path writes every text field except the year. The
 * ID3v2.x path collects only the changed fields and may write nothing.
 */
#include "ops/CaseTags.h"

#include "model/RowRefresh.h"
#include "ops/TagTextFields.h"

namespace {

void CorrectID3v1(const QString& path, const structID3v11& record, const CorrectCase& correct)
{
    ID3v1Fields fields;
    for (const TagTextField& f : tagTextFields) {
        if (f.field != fieldYear)
            fields.*f.v1Write = correct(record.*f.v1);
    }
    // Written even when no text changed, which gives a file without a ID3v1.1 tag an empty one.
    massid3lib::WriteID3v1Fields(path, fields);
}

void CorrectID3v2(const QString& path, const structID3v2x& record, const CorrectCase& correct)
{
    ID3v2Fields fields;
    bool any = false;
    // A field whose case needs no change is not written, so its frames stay
    // as they are (an artist read from TPE2 does not become a TPE1 frame).
    const auto put = [&](std::optional<QString> ID3v2Fields::*slot, const QString& text) {
        QString corrected = correct(text);
        // An empty result is skipped too, so a correction never clears a field.
        if (corrected.isEmpty() || corrected == text)
            return;
        fields.*slot = std::move(corrected);
        any = true;
    };
    for (const TagTextField& f : tagTextFields)
        put(f.v2Write, record.*f.v2);
    put(&ID3v2Fields::genre, record.genre);
    put(&ID3v2Fields::track, record.track);
    if (any)
        WriteID3v2Fields(path, fields);
}

}  // namespace

QString CorrectCaseOfTagsLabel()
{
    return QStringLiteral("Corrected Case of Tags");
}

CaseSettings CaseSettingsOf(const CAppSettings& settings)
{
    return {settings.caseSymbols, settings.prefixWords, settings.upperWords, settings.lowerWords};
}

void CorrectCaseOfFile(CFileListModel& model, TagList list, int row, const CorrectCase& correct)
{
    const QString path = model.RowPath(list, row).filePath;
    // The record comes from the row as last read, not from a fresh read of the file.
    if (list == TagList::V1)
        CorrectID3v1(path, structID3v11(*model.v1Rows[row]), correct);
    else
        CorrectID3v2(path, structID3v2x(*model.v2Rows[row]), correct);
    // Runs only when the write did not throw.
    RefreshFileRows(model, list, row);
}
