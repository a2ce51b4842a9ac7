// "list" and "export": the file list in the export file format.

#include "CliCommand.h"

#include "model/CFilterIndex.h"
#include "ops/CExportWriter.h"

namespace {

// Shared by "list" and "export" (both register it) and read only in ChosenColumns; the value is a
// LIST of names or indexes, and -c is its short form.
const CliOption kColumns = {QStringLiteral("columns"), QChar('c'), QStringLiteral("LIST"),
                            QStringLiteral("columns by name or index, comma-separated")};
// Has no short form. Its text goes to CRowFilter in ChosenRows, where a filter that comes out
// empty keeps every row.
const CliOption kFilter = {QStringLiteral("filter"), QChar(), QStringLiteral("TEXT"),
                           QStringLiteral("only the files the filter TEXT matches (see below)")};
// Only "export" registers this option. RunExport rejects an empty value and a name that
// CExportWriter::IsExportFileName refuses, and it does both before any target is scanned.
const CliOption kOutput = {QStringLiteral("output"), QChar('o'), QStringLiteral("FILE.txt"),
                           QStringLiteral("the export file to write (required; must end in \".txt\")")};

// Picks the output columns. Without --columns it uses the exportColumns of the settings block for
// the active list: v1 settings for TagList::V1, v2 settings otherwise. With --columns, the text is
// parsed against that list. Both commands call this before LoadTargets, so a bad list stops the
// run before any scan.
QList<int> ChosenColumns(const CliContext& context)
{
    const TagList list = context.List();
    if (!context.args.Has(kColumns.name))
        return (list == TagList::V1 ? context.settings.v1 : context.settings.v2).exportColumns;
    QString error;
    const auto columns = CExportWriter::ParseColumnList(list, context.args.Value(kColumns.name), &error);
    // The parser gives nothing back on failure and fills error. The usage error then carries the
    // parser's own text after the "--columns: " prefix.
    if (!columns)
        throw UsageError(QStringLiteral("--columns: %1").arg(error));
    return *columns;
}

// Every row, or the rows --filter matches; its plain words search every
// column of the list, printed or not.
QList<int> ChosenRows(const CliContext& context)
{
    const TagList list = context.List();
    // The filter is parsed for the same list the rows come from, so a "column:text" word is read
    // against that list's column names.
    const CRowFilter filter(context.args.Value(kFilter.name), list);
    // An empty filter skips building the search index and takes the selection of all RowCount rows
    // of the list.
    if (filter.IsEmpty())
        return CRowSelection::All(context.model.RowCount(list)).Rows();
    CFilterIndex index(context.model, list);
    // The mask holds one true entry per column of the list, whatever --columns chose. With 12
    // columns it is 12 trues, so a word can match in a column that is not printed.
    const std::vector<int> rows = index.ShownRows(filter, std::vector<bool>(size_t(ColumnCount(list)), true));
    return QList<int>(rows.begin(), rows.end());
}

// The order matters. Column errors come first, before any scan. A failed LoadTargets status is
// returned as is. Rows are chosen only after loading, because ChosenRows reads the loaded model.
// The text is handed to stdout in pieces by the callback.
int RunList(CliContext& context)
{
    const QList<int> columns = ChosenColumns(context);
    const int loaded = context.LoadTargets();
    if (loaded != cli::kExitOk)
        return loaded;
    // The status view is finished before the first piece is written, so no status output falls
    // between the export lines.
    context.statusView.Finish();
    CExportWriter::WriteText(context.model, context.List(), ChosenRows(context), columns,
                             [](const QByteArray& piece) { cli::WriteOut(piece); });
    return cli::kExitOk;
}

// Same order as RunList, but the --output checks also come before loading. A missing or wrongly
// named file is therefore a usage error and no scan happens.
int RunExport(CliContext& context)
{
    const QList<int> columns = ChosenColumns(context);
    const QString output = context.args.Value(kOutput.name);
    if (output.isEmpty())
        throw UsageError(QStringLiteral("export: --output FILE.txt is required"));
    if (!CExportWriter::IsExportFileName(output))
        throw UsageError(QStringLiteral("export: %1: the export file name must end in \".txt\"").arg(output));
    const int loaded = context.LoadTargets();
    if (loaded != cli::kExitOk)
        return loaded;
    context.statusView.Finish();
    const auto result = CExportWriter::Export(context.model, context.List(), ChosenRows(context), columns, output,
                                              context.notifier);
    // Only Result::Written counts as success. Every other result, such as the case with no file
    // found that the description mentions, maps to kExitFailed.
    return result == CExportWriter::Result::Written ? cli::kExitOk : cli::kExitFailed;
}

// What "list" prints and "export" writes.
const QString kListFormat = QStringLiteral(
    "The format: a header line of the quoted column names, then one line per\n"
    "file, every field in double quotes, a TAB between fields, lines ending in\n"
    "CR LF, UTF-8. The texts are those the list shows (ID3v1.1 list, or ID3v2.x\n"
    "with --v2); quotes, TABs and line breaks inside a text are kept as they\n"
    "are. Rows come in target order, each folder's files sorted by file name.\n"
    "The columns are those --columns names, else the export columns of the\n"
    "--settings file (\"ID3v1Export\" or \"ID3v2Export\"), else every column but\n"
    "Status.\n"
    "\n"
    "--filter TEXT keeps the files that match every word of TEXT, letter case\n"
    "and accents ignored (\"cafe\" finds \"Caf\u00e9\"):\n"
    "  word          some column of the list contains it (every column counts,\n"
    "                printed or not)\n"
    "  column:text   that column contains the text (artist:zorud, status:error,\n"
    "                picture:no); \"year:\" alone keeps the files with no year\n"
    "  -word         leaves out the files the word matches\n"
    "Double quotes keep blanks inside a word: artist:\"zorud rozud\". A word\n"
    "whose part before the colon names no column is searched as it stands.\n");

// Group 10 places "list" just before "export" (11). It lacks kOutput, so "list" always writes to
// stdout.
const CliRegistration listCommand({
    .name = QStringLiteral("list"),
    .group = 10,
    .synopsis = QStringLiteral("[--v2] [--recurse] [--columns LIST] [--filter TEXT] TARGET..."),
    .summary = QStringLiteral("print the file list as tab-delimited text (export format) on stdout"),
    .description = QStringLiteral(
        "Scans each TARGET and prints the list on stdout in the export file format.\n"
        "With no file found, it prints the header line alone and exits 0.\n\n") + kListFormat,
    .options = {kColumns, kFilter},
    .run = RunList,
});

// The description appends the shared kListFormat text, the same as "list" does, so the help for
// both commands describes one format.
const CliRegistration exportCommand({
    .name = QStringLiteral("export"),
    .group = 11,
    .synopsis = QStringLiteral("--output FILE.txt [--v2] [--recurse] [--columns LIST] [--filter TEXT] TARGET..."),
    .summary = QStringLiteral("write the file list to a tab-delimited .txt export file"),
    .description = QStringLiteral(
        "Scans each TARGET and writes the list to FILE.txt in the export file\n"
        "format, replacing the file whole and atomically; nothing goes to stdout.\n"
        "With no file found, nothing is written: \"No items were selected!\" and\n"
        "exit status 1.\n\n") + kListFormat,
    .options = {kColumns, kFilter, kOutput},
    .run = RunExport,
});

}  // namespace
