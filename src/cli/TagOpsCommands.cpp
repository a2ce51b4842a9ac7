// "remove", "strip", "copy", "sync", "case" and "clean-v1": the batch tag
// operations, each file through the core's per-file work in the batch frame.

#include "CliCommand.h"

#include "ops/CaseTags.h"
#include "ops/CleanID3v1Tags.h"
#include "ops/CopyTags.h"
#include "ops/RemoveTags.h"
#include "ops/StripNonID3Tags.h"

namespace {

// A switch that wins over the list in RunRemove. The registration's exclusive pair keeps it from
// being given together with --v2.
const CliOption kLyrics = {QStringLiteral("lyrics"), QChar(), QString(),
                           QStringLiteral("remove every USLT (lyrics) frame instead of a tag")};
// One of the two direction switches. RunCopy demands at least one, and copyCommand's exclusive
// pair forbids giving both.
const CliOption kToV2 = {QStringLiteral("to-v2"), QChar(), QString(), QStringLiteral("copy ID3v1.1 to ID3v2.x")};
// Chosen as the direction whenever --to-v2 is absent.
const CliOption kToV1 = {QStringLiteral("to-v1"), QChar(), QString(), QStringLiteral("copy ID3v2.x to ID3v1.1")};
// -f is the short form. ChosenFields reads the names case-insensitively against kFieldNames.
const CliOption kFields = {QStringLiteral("fields"), QChar('f'), QStringLiteral("LIST"),
                           QStringLiteral("fields to copy, comma-separated: title,artist,album,year,comment,"
                                          "genre,track (default: \"arCopyTag\" of the settings)")};
// A switch: RunBatch turns preserveTime on when it is given, and never turns it off.
const CliOption kKeepTime = {QStringLiteral("keep-time"), QChar(), QString(),
                             QStringLiteral("keep each file's modification time (as \"bTime\" = 1)")};

// Appended to the help of every command in this file, each of which registers kKeepTime.
const QString kTimeNote = QStringLiteral(
    "\nWith --keep-time, or \"bTime\" = 1 in the --settings file, each changed file\n"
    "keeps its modification time.\n");

// The names of the copy switches, in their order (TagField).
const QStringList kFieldNames = {QStringLiteral("title"),   QStringLiteral("artist"), QStringLiteral("album"),
                                 QStringLiteral("year"),    QStringLiteral("comment"), QStringLiteral("genre"),
                                 QStringLiteral("track")};

// All six commands run through here, so --keep-time is handled in one place. It changes
// context.settings before the batch starts. The batch options, with no prompt by default, are
// passed through unchanged.
int RunBatch(CliContext& context, const QString& label, const PerFileWork& work, BatchOptions options = {})
{
    if (context.args.Has(kKeepTime.name))
        context.settings.preserveTime = true;
    return context.RunFileBatch(label, work, std::move(options));
}

int RunRemove(CliContext& context)
{
    const TagList list = context.List();
    // --lyrics is checked first, then the list. With no switches and the v1 list, the ID3v1.1 tag
    // is removed; the v2 list removes the ID3v2.x tag.
    const RemoveTagsTarget target = context.args.Has(kLyrics.name) ? RemoveTagsTarget::lyrics
                                    : list == TagList::V2          ? RemoveTagsTarget::id3v2Tag
                                                                   : RemoveTagsTarget::id3v1Tag;
    return RunBatch(context, RemoveTagsLabel(target), [&](int row, const QString&) {
        RemoveTagsOfFile(context.model, list, row, target);
    });
}

int RunStrip(CliContext& context)
{
    const TagList list = context.List();
    return RunBatch(context, StripNonID3TagsLabel(),
                    [&](int row, const QString&) { StripNonID3TagsOfFile(context.model, list, row); });
}

// Without --fields, the copy mask from the settings is used. With it, the mask starts all false
// and each comma-separated name sets its bit. Empty pieces are skipped, so --fields "," gives a
// mask with no field. A repeated name just sets the same bit again.
CopySwitches ChosenFields(const CliContext& context)
{
    if (!context.args.Has(kFields.name))
        return context.settings.copyFieldMask;
    CopySwitches mask{};
    for (const QString& name : context.args.Value(kFields.name).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Names are trimmed and lower-cased first, so " Title" finds index 0. The index in
        // kFieldNames is the bit in the mask: "Title,track" sets bits 0 and 6.
        const qsizetype index = kFieldNames.indexOf(name.trimmed().toLower());
        if (index < 0)
            throw UsageError(QStringLiteral("--fields: unknown field \"%1\"").arg(name.trimmed()));
        mask[size_t(index)] = true;
    }
    return mask;
}

// The Copy Tags Options the window would show before copying: here the
// command line has already chosen them, so they are only shown.
bool ShowCopyOptions(const CopySwitches& mask)
{
    QStringList chosen;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i])
            chosen.append(kFieldNames[qsizetype(i)]);
    }
    cli::PrintError(QStringLiteral("Copy Tags Options: %1")
                        .arg(chosen.isEmpty() ? QStringLiteral("(no field)") : chosen.join(QStringLiteral(","))));
    return true;
}

// Checks the direction switches before reading --fields. Both usage errors therefore come before
// anything is loaded, and --to-v2 decides the direction when it is present.
int RunCopy(CliContext& context)
{
    if (!context.args.Has(kToV2.name) && !context.args.Has(kToV1.name))
        throw UsageError(QStringLiteral("copy: give one of --to-v2 and --to-v1"));
    const CopyDirection direction = context.args.Has(kToV2.name) ? CopyDirection::toID3v2 : CopyDirection::toID3v1;
    const CopySwitches mask = ChosenFields(context);
    const TagList list = context.List();
    BatchOptions options;
    // The prompt is set only when promptCopy is on in the settings. The lambda holds its own copy
    // of mask, so it does not depend on this function's locals.
    if (context.settings.promptCopy)
        options.optionPrompt = [mask] { return ShowCopyOptions(mask); };
    return RunBatch(context, CopyTagsLabel(), [&](int row, const QString&) {
        CopyTagsOfFile(context.model, list, row, direction, mask);
    }, std::move(options));
}

int RunSync(CliContext& context)
{
    const TagList list = context.List();
    return RunBatch(context, SynchronizeTagsLabel(), [&](int row, const QString&) {
        SynchronizeTagsOfFile(context.model, list, row);
    });
}

// The CorrectCase object is built once from the settings and shared by every row's call.
int RunCase(CliContext& context)
{
    const TagList list = context.List();
    const CorrectCase correct(CaseSettingsOf(context.settings));
    return RunBatch(context, CorrectCaseOfTagsLabel(), [&](int row, const QString&) {
        CorrectCaseOfFile(context.model, list, row, correct);
    });
}

int RunCleanV1(CliContext& context)
{
    const TagList list = context.List();
    return RunBatch(context, CleanID3v1TagsLabel(),
                    [&](int row, const QString&) { CleanID3v1TagOfFile(context.model, list, row); });
}

// The exclusive pair repeats the v2/lyrics rule for the parser; the "v2" name is written as a
// literal because this file defines no option for it.
const CliRegistration removeCommand({
    .name = QStringLiteral("remove"),
    .group = 40,
    .synopsis = QStringLiteral("[--v2 | --lyrics] [--keep-time] [--recurse] TARGET..."),
    .summary = QStringLiteral("remove the ID3v1.1 tag, the ID3v2.x tag (--v2) or the lyrics (--lyrics)"),
    .description = QStringLiteral(
        "Removes from each file its ID3v1.1 tag (the last 128 bytes when they start\n"
        "with \"TAG\"; one tag per run), or with --v2 everything before its first MPEG\n"
        "audio frame, which holds the ID3v2.x tag, or with --lyrics every USLT frame\n"
        "of its ID3v2.x tag (--v2 and --lyrics exclude each other). A file without\n"
        "the tag stays as it is.\n") + kTimeNote,
    .options = {kLyrics, kKeepTime},
    .exclusive = {{QStringLiteral("v2"), kLyrics.name}},
    .run = RunRemove,
});

// Registers only kKeepTime; the per-file work needs nothing but the list and the row.
const CliRegistration stripCommand({
    .name = QStringLiteral("strip"),
    .group = 41,
    .synopsis = QStringLiteral("[--keep-time] [--recurse] TARGET..."),
    .summary = QStringLiteral("remove all non-ID3 tags (Lyrics3, MusicMatch, APE), keep the ID3v1.1 tag"),
    .description = QStringLiteral(
        "Removes every tag appended behind the audio of each file other than the\n"
        "ID3v1.1 tag: Lyrics3 v1 and v2, MusicMatch and APE. The ID3v1.1 tag and\n"
        "the ID3v2.x tag stay. A file without such tags is not touched.\n") + kTimeNote,
    .options = {kKeepTime},
    .run = RunStrip,
});

// The exclusive pair and RunCopy's own check together mean exactly one direction switch is
// accepted.
const CliRegistration copyCommand({
    .name = QStringLiteral("copy"),
    .group = 42,
    .synopsis = QStringLiteral("(--to-v2 | --to-v1) [--fields LIST] [--keep-time] [--recurse] TARGET..."),
    .summary = QStringLiteral("copy fields from the ID3v1.1 tag to the ID3v2.x tag, or back"),
    .description = QStringLiteral(
        "Overwrites the chosen fields of one tag of each file with the other tag's\n"
        "values. To ID3v2.x, an empty value removes the field (every comment frame\n"
        "for the comment). To ID3v1.1, texts are cut to the field widths (30, 30,\n"
        "30, 4, 28 characters), the track is the number the text starts with (0\n"
        "outside 0 to 255), and a genre that is not in the genre table leaves the\n"
        "genre as it was. A file without the tag copied from is left as it is,\n"
        "with an \"ERROR: ...\" status: its empty fields would only wipe the other\n"
        "tag. The fields are those of --fields, else the switches\n"
        "\"arCopyTag\" of the --settings file, else all seven; with \"bpromptcopy\" on\n"
        "(the default) they are shown on stderr first.\n") + kTimeNote,
    .options = {kToV2, kToV1, kFields, kKeepTime},
    .exclusive = {{kToV2.name, kToV1.name}},
    .run = RunCopy,
});

// No direction or field options: SynchronizeTagsOfFile is called with the list and the row only.
const CliRegistration syncCommand({
    .name = QStringLiteral("sync"),
    .group = 43,
    .synopsis = QStringLiteral("[--keep-time] [--recurse] TARGET..."),
    .summary = QStringLiteral("fill the empty fields of each tag from the other tag"),
    .description = QStringLiteral(
        "Fills every field that is empty in one tag of each file with the other\n"
        "tag's value; a value is never overwritten. The genre \"Other\" counts as no\n"
        "genre in the ID3v1.1 tag, a track as none when its number is 0. The ID3v2.x\n"
        "tag is rewritten only when it gains a value; each file ends with a ID3v1.1\n"
        "tag.\n") + kTimeNote,
    .options = {kKeepTime},
    .run = RunSync,
});

// --v2 is in the synopsis but not in the options list; RunCase reads the list through
// context.List().
const CliRegistration caseCommand({
    .name = QStringLiteral("case"),
    .group = 44,
    .synopsis = QStringLiteral("[--v2] [--settings FILE] [--keep-time] [--recurse] TARGET..."),
    .summary = QStringLiteral("correct the letter case of the tag fields"),
    .description = QStringLiteral(
        "Rewrites the title, artist, album and comment of each file's ID3v1.1 tag,\n"
        "or with --v2 the title, artist, album, year, comment, genre and track of\n"
        "its ID3v2.x tag, in corrected letter case. The word rules are the\n"
        "\"casesymbols\", \"prefixwords\", \"upperwords\" and \"lowerwords\" of the\n"
        "--settings file, else the defaults.\n") + kTimeNote,
    .options = {kKeepTime},
    .run = RunCase,
});

// Like "strip", it takes only the list and the row for each file.
const CliRegistration cleanV1Command({
    .name = QStringLiteral("clean-v1"),
    .group = 45,
    .synopsis = QStringLiteral("[--keep-time] [--recurse] TARGET..."),
    .summary = QStringLiteral("zero the bytes behind the text of every ID3v1.1 field"),
    .description = QStringLiteral(
        "Cleans the ID3v1.1 tag of each file: every text field keeps its text up to\n"
        "the first zero byte, without trailing blanks, followed by zero bytes only,\n"
        "and the tag becomes a valid ID3v1.1 tag. Track and genre stay.\n") + kTimeNote,
    .options = {kKeepTime},
    .run = RunCleanV1,
});

}  // namespace
