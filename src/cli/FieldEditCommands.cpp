// "replace" and "number": Replace in fields and Number Tracks, each file
// through the core's per-file work in the batch frame.

#include "CliCommand.h"

#include "ops/CNumberTracks.h"
#include "ops/CReplaceInFields.h"

#include <optional>

namespace {

const CliOption kField = {QStringLiteral("field"), QChar(), QStringLiteral("FIELD"),
                          QStringLiteral("title, artist, album, year, comment, track, genre or all")};
const CliOption kFind = {QStringLiteral("find"), QChar(), QStringLiteral("TEXT"), QStringLiteral("the text to find")};
const CliOption kReplace = {QStringLiteral("replace"), QChar(), QStringLiteral("TEXT"),
                            QStringLiteral("what replaces it (may be empty)")};
const CliOption kRegex = {QStringLiteral("regex"), QChar(), QString(),
                          QStringLiteral("--find is a regular expression; --replace may hold \\1 to \\99, ${name}")};
const CliOption kMatchCase = {QStringLiteral("match-case"), QChar(), QString(),
                              QStringLiteral("letter case must match (default: ignored)")};
const CliOption kWholeWords = {QStringLiteral("whole-words"), QChar(), QString(),
                               QStringLiteral("only occurrences that are whole words")};
const CliOption kStart = {QStringLiteral("start"), QChar(), QStringLiteral("N"),
                          QStringLiteral("the first number (default 1)")};
const CliOption kDigits = {QStringLiteral("digits"), QChar(), QStringLiteral("D"),
                           QStringLiteral("at least D digits: 2 gives \"07\" (default 1)")};
const CliOption kTotal = {QStringLiteral("total"), QChar(), QString(),
                          QStringLiteral("add the number of files numbered together: \"7/12\"")};
const CliOption kPerFolder = {QStringLiteral("per-folder"), QChar(), QString(),
                              QStringLiteral("start again in each folder")};

// Gives a message that names the command, e.g. "replace: --find is required". An empty value such
// as "--replace=" counts as given.
QString Required(const CliContext& context, const CliOption& option)
{
    if (!context.args.Has(option.name))
        throw UsageError(QStringLiteral("%1: --%2 is required").arg(context.command.name, option.name));
    return context.args.Value(option.name);
}

// The name is lowered, so "Title" and "TITLE" match the label "title". "all" gives nullopt,
// meaning every field of replaceFieldOrder.
std::optional<EditorField> ChosenField(const CliContext& context)
{
    const QString name = Required(context, kField).toLower();
    if (name == QLatin1String("all"))
        return std::nullopt;
    for (EditorField field : replaceFieldOrder) {
        if (FieldLabel(field).toLower() == name)
            return field;
    }
    throw UsageError(QStringLiteral("--field: unknown field \"%1\"").arg(name));
}

int RunReplace(CliContext& context)
{
    ReplaceRequest request;
    // The field is checked first, then the braced list evaluates its Required calls left to right,
    // so a missing --find is reported before a missing --replace.
    request.field = ChosenField(context);
    request.text = {Required(context, kFind), Required(context, kReplace), context.args.Has(kRegex.name),
                    context.args.Has(kMatchCase.name), context.args.Has(kWholeWords.name)};
    const TagList list = context.List();
    // The replacer is built before any target is loaded, so an invalid expression is a usage
    // error, names --find or --replace, and leaves every file untouched.
    const CReplaceInFields command(list, request);
    if (const auto& error = command.Replacer().Error()) {
        const bool inFind = error->in == ReplaceTextError::In::find;
        throw UsageError(QStringLiteral("--%1: %2").arg(inFind ? kFind.name : kReplace.name, error->Text()));
    }
    return context.RunFileBatch(CReplaceInFields::Label(),
                                [&](int row, const QString&) { command.ReplaceRow(context.model, row); });
}

// Returns def when the option is absent. A value toInt cannot read, such as "x", or one outside
// min..max, such as --digits 0 against a minimum of 1, throws a message like "--start: give a
// whole number from 0 to 999999".
int NumberOption(const CliContext& context, const CliOption& option, int def, int min, int max)
{
    if (!context.args.Has(option.name))
        return def;
    bool ok = false;
    const int value = context.args.Value(option.name).toInt(&ok);
    if (!ok || value < min || value > max)
        throw UsageError(QStringLiteral("--%1: give a whole number from %2 to %3").arg(option.name).arg(min).arg(max));
    return value;
}

int RunNumber(CliContext& context)
{
    // The fields are start, digits, total and per-folder, in that order. Start defaults to 1
    // within 0..999999, and digits defaults to 1 within 1..numberingMaxDigits.
    const NumberingOptions options{NumberOption(context, kStart, 1, 0, 999999),
                                   NumberOption(context, kDigits, 1, 1, numberingMaxDigits),
                                   context.args.Has(kTotal.name), context.args.Has(kPerFolder.name)};
    const TagList list = context.List();
    // The numbers are planned over every listed file, so once the frame has
    // listed the targets, before its first file.
    std::optional<CNumberTracks> command;
    // The planner captures `command` by reference; it lives on the stack of RunNumber for the
    // whole batch.
    return context.RunFileBatch(CNumberTracks::Label(), [&](int row, const QString&) {
        // Built on the first row, when the targets are in the model. It plans over rows
        // 0..RowCount-1 of the list. With no rows it is never built.
        if (!command) {
            QList<int> rows;
            for (int r = 0; r < context.model.RowCount(list); ++r)
                rows.append(r);
            command.emplace(context.model, list, rows, options);
        }
        command->NumberRow(context.model, row);
    });
}

// Group 46 puts replace first of the field-editing commands in the help. It has no exclusive
// groups; every option is checked by RunReplace itself.
const CliRegistration replaceCommand({
    .name = QStringLiteral("replace"),
    .group = 46,
    .synopsis = QStringLiteral("--field FIELD --find TEXT --replace TEXT [--regex] [--match-case] [--whole-words] "
                               "[--v2] TARGET..."),
    .summary = QStringLiteral("replace text in a tag field, or in all seven"),
    .description = QStringLiteral(
        "Replaces every occurrence of --find in the chosen field of each file's\n"
        "ID3v1.1 tag, or with --v2 its ID3v2.x tag; \"all\" is every one of the\n"
        "seven fields. Letter case is ignored unless --match-case. With --regex,\n"
        "--find is a regular expression (Qt, Perl-compatible) and --replace may\n"
        "name its groups: \\1 to \\99 by number, \\0 the whole match, ${name} by\n"
        "name, \\\\ a backslash. An invalid expression is a usage error and no file\n"
        "is changed. A file in which nothing changes is not touched, nor one\n"
        "without a tag of that version.\n"
        "\n"
        "An ID3v1.1 text is cut to its field and stored as ISO-8859-1, as by\n"
        "\"write\"; a track that is not a number from 0 to 255, or a genre that is\n"
        "not a name of the genre table, fails that file, which stays as it was.\n"
        "\n"
        "With --settings, \"bTime\" keeps each file's modification time.\n"),
    .options = {kField, kFind, kReplace, kRegex, kMatchCase, kWholeWords},
    .run = RunReplace,
});

// Group 47 sorts this command between replace and cover. Every option is optional, and
// NumberOption applies the defaults and ranges.
const CliRegistration numberCommand({
    .name = QStringLiteral("number"),
    .group = 47,
    .synopsis = QStringLiteral("[--start N] [--digits D] [--total] [--per-folder] [--v2] TARGET..."),
    .summary = QStringLiteral("number the tracks of the files in the order \"list\" prints them"),
    .description = QStringLiteral(
        "Gives the files track numbers in the order \"list\" prints them, from\n"
        "--start on. With --v2 the ID3v2.x track (TRCK) gets the number with at\n"
        "least --digits digits, and with --total also the number of files\n"
        "numbered together (\"07/12\", the total with the same digits). With\n"
        "--per-folder each folder counts on its own, from --start, and its files\n"
        "are its total. The ID3v1.1 track is one byte: the number alone, and a\n"
        "number past 255 fails that file. A file that already has its number is\n"
        "not touched; a file without the tag gets one.\n"
        "\n"
        "With --settings, \"bTime\" keeps each file's modification time.\n"),
    .options = {kStart, kDigits, kTotal, kPerFolder},
    .run = RunNumber,
});

}  // namespace
