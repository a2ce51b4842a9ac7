// "write", "tag" and "lyrics": Write Tags from field options, Write Tags by
// custom formats, and Tag Lyrics.

#include "CliCommand.h"

#include "ops/CWriteTags.h"
#include "ops/EditorFieldRules.h"
#include "ops/TagLyrics.h"
#include "tags/Genres.h"

#include <QFile>

namespace {

// Pairs each editor field with the command-line option that sets it, so the option lists and the
// ticking loop both read this one table.
struct FieldOption {
    EditorField field;
    CliOption option;
};

// Table order is the order in which the options are listed in help and ticked on the page; only
// the genre and track entries carry the ID3v1.1 limits that CheckedV1Text enforces.
const QList<FieldOption> kFieldOptions = {
    {EditorField::title, {QStringLiteral("title"), QChar(), QStringLiteral("TEXT"), QStringLiteral("write the title")}},
    {EditorField::artist, {QStringLiteral("artist"), QChar(), QStringLiteral("TEXT"), QStringLiteral("write the artist")}},
    {EditorField::album, {QStringLiteral("album"), QChar(), QStringLiteral("TEXT"), QStringLiteral("write the album")}},
    {EditorField::year, {QStringLiteral("year"), QChar(), QStringLiteral("TEXT"), QStringLiteral("write the year")}},
    {EditorField::comment, {QStringLiteral("comment"), QChar(), QStringLiteral("TEXT"), QStringLiteral("write the comment")}},
    {EditorField::genre, {QStringLiteral("genre"), QChar(), QStringLiteral("TEXT"),
                          QStringLiteral("write the genre (ID3v1.1: a name of the genre table)")}},
    {EditorField::track, {QStringLiteral("track"), QChar(), QStringLiteral("N"),
                          QStringLiteral("write the track (ID3v1.1: a number from 0 to 255)")}},
};

const CliOption kNameFormat = {QStringLiteral("name-format"), QChar(), QStringLiteral("FORMAT"),
                               QStringLiteral("read fields out of each file name, e.g. \"<Artist> - <Title>\"")};
const CliOption kDirFormat = {QStringLiteral("dir-format"), QChar(), QStringLiteral("FORMAT"),
                              QStringLiteral("read fields out of the folders, e.g. \"<Current Folder>/<Artist>/<Album>/\"")};
const CliOption kText = {QStringLiteral("text"), QChar(), QStringLiteral("TEXT"), QStringLiteral("the lyrics")};
const CliOption kFile = {QStringLiteral("file"), QChar(), QStringLiteral("FILE"),
                         QStringLiteral("read the lyrics from FILE (UTF-8)")};

// Builds the field options of "write" and the tail of those of "tag" from kFieldOptions, so both
// commands offer the same options in the same order.
QList<CliOption> FieldCliOptions()
{
    QList<CliOption> options;
    for (const FieldOption& f : kFieldOptions)
        options.append(f.option);
    return options;
}

// The ID3v1.1 page accepts only what the tag can hold: a genre of the table
// ("Other" when given empty) and a track number from 0 to 255.
QString CheckedV1Text(EditorField field, const QString& text)
{
    // Empty text becomes the name of genreOther before the lookup, so an empty --genre writes that
    // name. A name with a negative index is refused, and the message quotes the text as given.
    if (field == EditorField::genre) {
        const QString name = text.isEmpty() ? GenreNameFromIndex(genreOther) : text;
        if (GenreIndexFromName(name) < 0)
            throw UsageError(QStringLiteral("--genre: \"%1\" is not a name of the ID3v1.1 genre table").arg(text));
        return name;
    }
    if (field == EditorField::track) {
        // An empty track counts as 0 and passes without toInt. Otherwise the parse must succeed
        // and land in 0..255: "7" passes, while "7a" or "256" throws. The original text is
        // returned, not the number.
        bool ok = text.isEmpty();
        const int number = ok ? 0 : text.toInt(&ok);
        if (!ok || number < 0 || number > 255)
            throw UsageError(QStringLiteral("--track: \"%1\" is not a number from 0 to 255").arg(text));
    }
    return text;
}

// Ticks the field of every field option given, on a page whose fields the
// formats in use have already disabled.
void TickGivenFields(const CliContext& context, EditorValues& page)
{
    // Only options present on the command line tick a field. A present option with empty text
    // still ticks its field, which then writes it empty.
    for (const FieldOption& f : kFieldOptions) {
        if (!context.args.Has(f.option.name))
            continue;
        const QString text = context.args.Value(f.option.name);
        // On the ID3v1.1 list the text is checked, and an empty genre is replaced, before ticking.
        // A UsageError here ends the command before RunFileBatch starts, so no file is written.
        page.Tick(f.field, context.List() == TagList::V1 ? CheckedV1Text(f.field, text) : text);
        // A field the formats supply only draws a warning on stderr; the run goes on with the
        // remaining options.
        if (!page[f.field].enabled)
            cli::PrintError(QStringLiteral("--%1 is not written: the format supplies it").arg(f.option.name));
    }
}

// Order matters: EnterPage sets the page up for the formats before TickGivenFields reads each
// field's enabled flag. One CWriteTags then writes each file of the batch by row, and the result
// is RunFileBatch's.
int RunWrite(CliContext& context, const FormatChoice& formats)
{
    EditorValues page;
    EnterPage(page, formats);
    TickGivenFields(context, page);
    CWriteTags command(context.model, context.notifier, context.List(), page, formats);
    return context.RunFileBatch(command.Label(),
                                [&](int row, const QString& path) { command.WriteRow(row, path); });
}

int RunEditorWrite(CliContext& context)
{
    // An empty FormatChoice means only the ticked field options are written.
    return RunWrite(context, {});
}

int RunFormatWrite(CliContext& context)
{
    // At least one format option is required. Each format text is read through the context only
    // when its own option is present.
    FormatChoice formats;
    formats.useNameFormat = context.args.Has(kNameFormat.name);
    formats.useDirFormat = context.args.Has(kDirFormat.name);
    if (!formats.InUse())
        throw UsageError(QStringLiteral("tag: --name-format or --dir-format is required"));
    if (formats.useNameFormat)
        formats.nameFormat = context.NameFormat(kNameFormat);
    if (formats.useDirFormat)
        formats.dirFormat = context.DirFormat(kDirFormat);
    return RunWrite(context, formats);
}

QString LyricsText(const CliContext& context)
{
    // With neither option the command fails. If both were present, --text would win, but the
    // "lyrics" registration marks the two as exclusive.
    if (!context.args.Has(kText.name) && !context.args.Has(kFile.name))
        throw UsageError(QStringLiteral("lyrics: give either --text TEXT or --file FILE"));
    if (context.args.Has(kText.name))
        return context.args.Value(kText.name);
    const QString path = context.args.Value(kFile.name);
    // The whole file is decoded as UTF-8. An empty file gives empty lyrics, which the command
    // description says remove every USLT frame.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UsageError(QStringLiteral("%1: cannot read the lyrics file").arg(path));
    return QString::fromUtf8(file.readAll());
}

int RunLyrics(CliContext& context)
{
    // The lyrics and the list are fetched once, before the batch. A missing option or unreadable
    // file therefore fails before any file is touched, and every row gets the same text.
    const QString text = LyricsText(context);
    const TagList list = context.List();
    return context.RunFileBatch(TagLyricsLabel(), [&](int row, const QString& path) {
        TagLyricsRow(context.model, list, row, path, text);
    });
}

// Shared help text, appended to the descriptions of both "write" and "tag".
const QString kFieldRules = QStringLiteral(
    "A field option ticks its field: only the fields given are written. An\n"
    "empty TEXT writes the field empty: on ID3v2.x it removes the field's\n"
    "frames; on ID3v1.1 it blanks the text, and gives track 0 and genre\n"
    "\"Other\". A file without an ID3v1.1 tag gets an empty one first. Only\n"
    "the tag of the list worked on is written (ID3v1.1, or ID3v2.x with --v2).\n"
    "\n"
    "An ID3v1.1 field holds ISO-8859-1 (Latin-1) bytes: each text is cut to its\n"
    "field (title, artist and album 30 characters, year 4, comment 28), a letter\n"
    "followed by a separate accent mark is stored as the one Latin-1 letter\n"
    "where there is one, and every other character outside ISO-8859-1 (Greek,\n"
    "Cyrillic or Japanese letters, the euro sign, ...) is written as \"?\". The\n"
    "fields of one file go into its tag in one write. ID3v2.x text keeps every\n"
    "character.\n"
    "\n"
    "With --settings, \"bTime\" keeps each file's modification time.\n");

const CliRegistration writeCommand({
    .name = QStringLiteral("write"),
    .group = 20,
    .synopsis = QStringLiteral("[--v2] [--title TEXT] [--artist TEXT] ... [--track N] TARGET..."),
    .summary = QStringLiteral("write the given tag fields into every file (Write Tags, \"Mass Tagged\")"),
    .description = QStringLiteral("Writes the given fields into every file of the targets, as Write Tags\n"
                                  "does with the ticked fields of the editor page.\n\n") + kFieldRules,
    .options = FieldCliOptions(),
    .run = RunEditorWrite,
});

// The two format options are listed ahead of the field options.
const CliRegistration tagCommand({
    .name = QStringLiteral("tag"),
    .group = 21,
    .synopsis = QStringLiteral("--name-format FORMAT | --dir-format FORMAT [--v2] [field options] TARGET..."),
    .summary = QStringLiteral("write tag fields read out of file and folder names by custom formats"),
    .description = QStringLiteral(
        "Reads fields out of each file's name without \".mp3\" (--name-format) and\n"
        "out of its folders (--dir-format) and writes them, as Write Tags does in\n"
        "format mode. A name that does not match writes nothing from that\n"
        "format. Given both, a field from the folders is written last and wins.\n"
        "On ID3v1.1 an empty value read blanks its field and a track without a\n"
        "number is not written; on ID3v2.x an empty value leaves its field.\n"
        "\"<Genre>\" cannot be read: each file then shows \"Error in custom format\n"
        "tagging\" on stderr. Field options are written first, except those of\n"
        "the fields the formats supply.\n\n") + kFieldRules,
    .options = QList<CliOption>{kNameFormat, kDirFormat} + FieldCliOptions(),
    .run = RunFormatWrite,
});

// The exclusive entry pairs --text with --file, so only one lyrics source can be given.
const CliRegistration lyricsCommand({
    .name = QStringLiteral("lyrics"),
    .group = 22,
    .synopsis = QStringLiteral("--text TEXT | --file FILE TARGET..."),
    .summary = QStringLiteral("write the same unsynchronised lyrics into every file (Tag Lyrics)"),
    .description = QStringLiteral(
        "Writes the lyrics into the ID3v2.x tag of every file: trailing white\n"
        "space is dropped; lyrics left empty remove every USLT frame, any other\n"
        "replace them all by one with language \"XXX\" and no description.\n"),
    .options = {kText, kFile},
    .exclusive = {{kText.name, kFile.name}},
    .run = RunLyrics,
});

}  // namespace
