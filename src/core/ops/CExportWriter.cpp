/*
 * Builds the tab-delimited export text of one list and writes it to a file. ValidColumns filters
 * the requested columns first, and AppendLine formats both the header and the row lines. WriteText
 * sorts and de-duplicates the rows, then hands UTF-8 pieces of whole lines to a sink; BuildText
 * gathers those pieces into one array. Export checks the selection and the columns in a fixed
 * order, builds the text, and writes it through QSaveFile so a failure leaves any old file in
 * place. ParseColumnList turns typed names or indices into column numbers.
 */
#include "ops/CExportWriter.h"

#include "model/FileError.h"
#include "ops/CBatchRunner.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>

namespace {

// Every line ends with this, the header included.
const QString kCrLf = QStringLiteral("\r\n");

// Appends one line: the text `fieldText` gives for each column, in double
// quotes, a TAB between fields, CR LF at the end.
template <typename FieldText>
void AppendLine(QString& text, const QList<int>& columns, const FieldText& fieldText)
{
    // Callers pass a non-empty column list; the chop after the loop assumes at least one field was
    // appended.
    for (int c : columns) {
        text += QLatin1Char('"');
        text += fieldText(c);
        text += QLatin1Char('"');
        text += QLatin1Char('\t');
    }
    // Trailing white space of the line: in practice the final TAB (every
    // field ends with a quote).
    text.chop(1);
    text += kCrLf;
}

template <typename Record>
void AppendRowLine(QString& text, const Record& record, const QList<int>& columns)
{
    // Each field is the record's cell text for that column, placed between the quotes unchanged.
    AppendLine(text, columns, [&](int c) { return CellText(record, c); });
}

QString HeaderText(TagList list, const QList<int>& columns)
{
    // Indexing is in range because callers pass columns already filtered by ValidColumns.
    const QStringList& names = ColumnNames(list);
    QString text;
    AppendLine(text, columns, [&](int c) { return names[c]; });
    return text;
}

// The toolkit's standard file-error message, naming the file.
QString WriteErrorMessage(const QString& path, int err)
{
    // An errno of 0 means no system cause was caught, so the generic message is used.
    const FileCause cause = err != 0 ? FileError::FromErrno(err).cause() : FileCause::generic;
    QString message = FileCauseMessage(cause);
    // Both capitalisations of the placeholder are replaced, wherever it stands in the sentence.
    message.replace(QStringLiteral("an unnamed file"), path);
    message.replace(QStringLiteral("An unnamed file"), path);
    if (!message.endsWith(QLatin1Char('\n')))
        message += QLatin1Char('\n');
    return message;
}

}  // namespace

bool CExportWriter::IsExportFileName(const QString& path)
{
    // A path shorter than four characters is compared whole, so "txt" fails, while "a.TXT" and
    // ".txt" pass.
    return path.right(4).compare(QLatin1String(".txt"), Qt::CaseInsensitive) == 0;
}

QList<int> CExportWriter::ValidColumns(TagList list, const QList<int>& columns)
{
    QList<int> valid;
    // Order and duplicates are kept: with 10 columns, {3, -1, 3, 99} gives {3, 3}.
    const int count = ColumnCount(list);
    for (int c : columns) {
        if (c >= 0 && c < count)
            valid.append(c);
    }
    return valid;
}

QByteArray CExportWriter::HeaderLine(TagList list, const QList<int>& columns)
{
    const QList<int> valid = ValidColumns(list, columns);
    // Empty, without even a CR LF, when no column is valid.
    if (valid.isEmpty())
        return {};
    return HeaderText(list, valid).toUtf8();
}

QByteArray CExportWriter::BuildText(const CFileListModel& model, TagList list, const QList<int>& rows,
                                    const QList<int>& columns)
{
    QByteArray text;
    // Concatenating the pieces gives exactly the text WriteText produces.
    WriteText(model, list, rows, columns, [&](const QByteArray& piece) { text += piece; });
    return text;
}

void CExportWriter::WriteText(const CFileListModel& model, TagList list, const QList<int>& rows,
                              const QList<int>& columns, const TextSink& sink)
{
    const QList<int> valid = ValidColumns(list, columns);
    if (valid.isEmpty())
        return;
    QList<int> ordered = rows;
    std::sort(ordered.begin(), ordered.end());
    // Sorting then unique removes repeats, so the selection {5, 2, 5} is written as rows 2 and 5.
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());

    // Lines gather up to about this many characters before they go out.
    constexpr qsizetype kPieceSize = 32 * 1024;
    // The header opens the first piece, so it reaches the sink together with the first rows.
    QString text = HeaderText(list, valid);
    // The extra room holds the line that carries the text past the piece size.
    text.reserve(kPieceSize + 4096);
    const int rowCount = model.RowCount(list);
    for (int r : ordered) {
        // Indices outside the list are skipped silently.
        if (r < 0 || r >= rowCount)
            continue;
        if (list == TagList::V1)
            AppendRowLine(text, *model.v1Rows[static_cast<size_t>(r)], valid);
        else
            AppendRowLine(text, *model.v2Rows[static_cast<size_t>(r)], valid);
        // The check runs only after a whole line, so every piece ends with CR LF; a piece can pass
        // kPieceSize by one line.
        if (text.size() >= kPieceSize) {
            sink(text.toUtf8());
            text.resize(0);
        }
    }
    // With no existing rows, this sends the header alone.
    if (!text.isEmpty())
        sink(text.toUtf8());
}

CExportWriter::Result CExportWriter::Export(const CFileListModel& model, TagList list, const QList<int>& selectedRows,
                                            const QList<int>& columns, const QString& path, Notifier& notifier)
{
    // 4. No row selected.
    const int rowCount = model.RowCount(list);
    // Only indices that exist count, so a selection made only of out-of-range rows is reported as
    // no selection.
    const bool anySelected = std::any_of(selectedRows.begin(), selectedRows.end(),
                                         [&](int r) { return r >= 0 && r < rowCount; });
    if (!anySelected) {
        notifier.Inform(CBatchRunner::NoSelectionMessage());
        return Result::NoSelection;
    }
    // 5. No export column.
    if (ValidColumns(list, columns).isEmpty())
        return Result::NoColumns;
    // 6. The whole text.
    const QByteArray text = BuildText(model, list, selectedRows, columns);
    // 7. Only a ".txt" name is written.
    if (!IsExportFileName(path))
        return Result::NotTxt;

    // QSaveFile writes to a temporary file and replaces the target only at commit.
    QSaveFile file(path);
    // Cleared before each call so the message reflects that call, not an earlier error.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        notifier.Inform(WriteErrorMessage(path, errno));
        return Result::WriteFailed;
    }
    errno = 0;
    if (file.write(text) != text.size()) {
        // Saved before cancelWriting, which may set errno itself.
        const int err = errno;
        file.cancelWriting();
        notifier.Inform(WriteErrorMessage(path, err));
        return Result::WriteFailed;
    }
    errno = 0;
    if (!file.commit()) {
        notifier.Inform(WriteErrorMessage(path, errno));
        return Result::WriteFailed;
    }
    return Result::Written;
}

std::optional<QList<int>> CExportWriter::ParseColumnList(TagList list, const QString& text, QString* error)
{
    const QStringList& names = ColumnNames(list);
    QList<int> columns;
    // Empty parts are skipped: "Title,,6," yields two columns.
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString& raw : parts) {
        const QString part = raw.trimmed();
        if (part.isEmpty())
            continue;
        bool isNumber = false;
        const int index = part.toInt(&isNumber);
        int column = -1;
        // A number outside 0 to size-1 fails; it is never looked up as a name instead. With 10
        // names, "12" is an error.
        if (isNumber) {
            if (index >= 0 && index < names.size())
                column = index;
        } else {
            column = ColumnByName(list, part);
        }
        if (column < 0) {
            if (error)
                *error = QStringLiteral("unknown column \"%1\" (columns: %2, or 0 to %3)")
                             .arg(part, names.join(QLatin1Char(',')))
                             .arg(names.size() - 1);
            return std::nullopt;
        }
        // Duplicates and the typed order are kept.
        columns.append(column);
    }
    // Text made only of commas or blanks reaches here.
    if (columns.isEmpty()) {
        if (error)
            *error = QStringLiteral("no column named");
        return std::nullopt;
    }
    return columns;
}

QString CExportWriter::DefaultFileName(TagList list)
{
    return list == TagList::V1 ? QStringLiteral("Mp3 ID3v1.1 List") : QStringLiteral("Mp3 ID3v2.x List");
}
