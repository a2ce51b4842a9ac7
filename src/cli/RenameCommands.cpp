// "rename", "mkdirs" and "clean-names": Rename Files by format, Create
// Directory and Clean Filenames.

#include "CliCommand.h"

#include "ops/CCleanFilenames.h"
#include "ops/CRenameFiles.h"
#include "ops/CaseTags.h"

namespace {

// Has no short form and takes a value. In FormatsOf, giving this option at all sets useNameFormat,
// and context.NameFormat parses the text.
const CliOption kNameFormat = {QStringLiteral("name-format"), QChar(), QStringLiteral("FORMAT"),
                               QStringLiteral("new file names from the tags, e.g. \"<Track>. <Artist> - <Title>\"")};
// Its presence sets useDirFormat. This is the one format both "rename" and "mkdirs" accept.
const CliOption kDirFormat = {QStringLiteral("dir-format"), QChar(), QStringLiteral("FORMAT"),
                              QStringLiteral("folders to move into, e.g. \"<Current Folder>/<Artist>/<Album>/\"")};
// A plain switch with no value. It can only turn useLeadZeros on: RenameOptionsOf ORs it with the
// settings value, so the command line never turns lead zeros off.
const CliOption kLeadZeros = {QStringLiteral("lead-zeros"), QChar(), QString(),
                              QStringLiteral("put a text before track numbers 1 to 99 (\"0\" by default)")};
// Without these options, the rename options of the --settings file apply
// (section "CustomFormat", as the window's "File Rename" page sets them).
const CliOption kLeadZero1 = {QStringLiteral("lead-zero1"), QChar(), QStringLiteral("TEXT"),
                              QStringLiteral("the text before tracks 1 to 9 (implies --lead-zeros)")};
// Passing a text also turns useLeadZeros on, even if the settings file has it off. The text itself
// replaces leadzero2 of the settings.
const CliOption kLeadZero2 = {QStringLiteral("lead-zero2"), QChar(), QStringLiteral("TEXT"),
                              QStringLiteral("the text before tracks 10 to 99 (implies --lead-zeros)")};
// A switch: it ORs into appendBitrate, so an "on" from the settings file stays on.
const CliOption kAppendBitrate = {QStringLiteral("append-bitrate"), QChar(), QString(),
                                  QStringLiteral("append \" - \" and the bitrate, e.g. \"128 kbps\"")};
// Same OR rule as --append-bitrate, applied to appendMode.
const CliOption kAppendMode = {QStringLiteral("append-mode"), QChar(), QString(),
                               QStringLiteral("append \" - \" and the channel mode, e.g. \"Joint Stereo\"")};

// The text of a lead-zero option: at most 3 characters, as the option page allows.
QString LeadText(const CliContext& context, const CliOption& option, const QString& fallback)
{
    // When the option is absent, Value returns the fallback, which is the settings text. The
    // 3-character limit therefore also checks that text: "000" passes, but "0000" from the
    // settings file is a usage error that names the option.
    const QString text = context.args.Value(option.name, fallback);
    if (text.size() > 3)
        throw UsageError(QStringLiteral("--%1: at most 3 characters").arg(option.name));
    return text;
}

// The rename options of the --settings file (or the defaults), each turned
// on or replaced by its command-line option.
RenameOptions RenameOptionsOf(const CliContext& context)
{
    // Starts from a copy of the loaded rename options. Each line below either keeps a field or
    // overrides it; nothing is reset to a default.
    RenameOptions options = context.renameOptions;
    // Any of the three lead-zero options turns the flag on. For example, settings with lead zeros
    // off plus --lead-zero2 "x" give useLeadZeros true, with leadZeros2 "x" and leadZeros1 left at
    // the settings text.
    options.useLeadZeros = options.useLeadZeros || context.args.Has(kLeadZeros.name)
        || context.args.Has(kLeadZero1.name) || context.args.Has(kLeadZero2.name);
    options.leadZeros1 = LeadText(context, kLeadZero1, options.leadZeros1);
    options.leadZeros2 = LeadText(context, kLeadZero2, options.leadZeros2);
    options.appendBitrate = options.appendBitrate || context.args.Has(kAppendBitrate.name);
    options.appendMode = options.appendMode || context.args.Has(kAppendMode.name);
    return options;
}

// The formats given on the command line; an invalid one is a usage error
// after the parser's messages.
CustomFormats FormatsOf(CliContext& context)
{
    // Fields not set below keep their default values. A format string is read only when its option
    // was given, so an absent format is never parsed.
    CustomFormats formats;
    formats.useNameFormat = context.args.Has(kNameFormat.name);
    formats.useDirFormat = context.args.Has(kDirFormat.name);
    if (formats.useNameFormat)
        formats.currentNameFormat = context.NameFormat(kNameFormat);
    if (formats.useDirFormat)
        formats.currentDirFormat = context.DirFormat(kDirFormat);
    // This runs for every caller, "mkdirs" included. The 3-character check on the settings' lead
    // texts can therefore stop "mkdirs" too.
    formats.renameOptions = RenameOptionsOf(context);
    return formats;
}

// At least one of the two formats is needed; either one alone is enough. One renamer is built for
// the whole batch and each row's call goes through it. The label shown for the batch comes from
// that renamer.
int RunRename(CliContext& context)
{
    const CustomFormats formats = FormatsOf(context);
    if (!formats.useNameFormat && !formats.useDirFormat)
        throw UsageError(QStringLiteral("rename: --name-format or --dir-format is required"));
    CRenameFiles renamer(context.model, context.List(), formats, context.notifier);
    return context.RunFileBatch(renamer.Label(),
                                [&](int row, const QString& path) { renamer.RenameByFormat(row, path); });
}

// Only --dir-format is checked here. FormatsOf still fills the rename options, and
// CreateDirectories runs once per row through the same batch frame as "rename".
int RunMakeDirectories(CliContext& context)
{
    const CustomFormats formats = FormatsOf(context);
    if (!formats.useDirFormat)
        throw UsageError(QStringLiteral("mkdirs: --dir-format is required"));
    CRenameFiles renamer(context.model, context.List(), formats, context.notifier);
    return context.RunFileBatch(CRenameFiles::CreateDirectoriesLabel(),
                                [&](int row, const QString& path) { renamer.CreateDirectories(row, path); });
}

// Takes no options of its own. The case rules come from the loaded settings through
// CaseSettingsOf, and one cleaner is built once and used for every row.
int RunCleanNames(CliContext& context)
{
    CCleanFilenames cleaner(context.model, context.List(), CaseSettingsOf(context.settings));
    return context.RunFileBatch(CCleanFilenames::Label(),
                                [&](int row, const QString& path) { cleaner.CleanRow(row, path); });
}

// Appended to the help of all three commands in this file.
const QString kNoReplace = QStringLiteral(
    "A file never replaces another: when its new path is taken (also by an\n"
    "earlier file of the same run) that file fails with \"ERROR: File exists\"\n"
    "and stays as it was. Each result line shows the file's path afterwards.\n");

// Used only by "rename" and "mkdirs", the two commands that take a directory format.
const QString kFolderRules = QStringLiteral(
    "The directory format's base is \"<Current Folder>/\" (the file's own folder)\n"
    "or an absolute folder; each level is built from the tags (\"<Genre>\"\n"
    "allowed) or is a fixed name. A level whose tag text is empty adds no\n"
    "folder; \"/\" and control characters are taken out of tag text, dots at the\n"
    "start of a level built from tags are dropped (no hidden folders), and a\n"
    "level of dots only adds none. Missing folders are created. A file renamed\n"
    "and moved goes to its final path in one step. When a file moves up to a\n"
    "folder above its old one, the folders it leaves empty on the way are\n"
    "removed; a folder that still holds anything stays. A move that fails\n"
    "prints the system's message and leaves the file under its old name and\n"
    "no new folder behind.\n");

// The "|" in the synopsis reflects RunRename's rule: at least one format is required, and both may
// be given together.
const CliRegistration renameCommand({
    .name = QStringLiteral("rename"),
    .group = 30,
    .synopsis = QStringLiteral("--name-format FORMAT | --dir-format FORMAT [--v2] [--lead-zeros] [--append-bitrate] "
                               "[--append-mode] TARGET..."),
    .summary = QStringLiteral("rename files and move them into folders from their tags by custom formats"),
    .description = QStringLiteral(
        "Renames each file in its folder to the name --name-format builds from its\n"
        "tag (ID3v1.1, or ID3v2.x with --v2), and with --dir-format moves it into\n"
        "the folders built from the same tag. A field that is empty adds\n"
        "nothing, not even the separator after it. Names are cut to 239\n"
        "characters (and to what the file system allows), the characters\n"
        "\\/:*?<>|\" and control characters are removed, and the extension is\n"
        "always \".mp3\". Dots at the start of a name built from tags are dropped,\n"
        "so no file becomes hidden. A file without a tag, or whose used fields are\n"
        "all empty, fails with \"ERROR: The format builds an empty name: ...\".\n"
        "\"<Genre>\" cannot be used in file names: it adds nothing and\n"
        "\"Error in Renaming\" is shown for each file.\n\n"
        "The lead texts and the appended bitrate and mode are those of the\n"
        "--settings file (\"bUseLZero\", \"leadzero1\", \"leadzero2\", \"bappendbit\",\n"
        "\"bappendmode\" in section \"CustomFormat\"), each turned on or replaced by\n"
        "its option.\n\n") + kFolderRules + QLatin1Char('\n') + kNoReplace,
    .options = {kNameFormat, kDirFormat, kLeadZeros, kLeadZero1, kLeadZero2, kAppendBitrate, kAppendMode},
    .run = RunRename,
});

// Registers only kDirFormat; its help joins kFolderRules and kNoReplace.
const CliRegistration mkdirsCommand({
    .name = QStringLiteral("mkdirs"),
    .group = 31,
    .synopsis = QStringLiteral("--dir-format FORMAT [--v2] TARGET..."),
    .summary = QStringLiteral("move files into folders built from their tags (Create Directory)"),
    .description = QStringLiteral(
        "Moves each file, under its own name, into the folders --dir-format\n"
        "builds from its tag (ID3v1.1, or ID3v2.x with --v2), as Create Directory\n"
        "does. A file without a tag stays where it is.\n\n") + kFolderRules + QLatin1Char('\n') + kNoReplace,
    .options = {kDirFormat},
    .run = RunMakeDirectories,
});

// The options list is empty, and RunCleanNames reads no option.
const CliRegistration cleanNamesCommand({
    .name = QStringLiteral("clean-names"),
    .group = 32,
    .synopsis = QStringLiteral("[--settings FILE] TARGET..."),
    .summary = QStringLiteral("rename files to the corrected letter case of their names (Clean Filenames)"),
    .description = QStringLiteral(
        "Renames each file in its folder to the corrected letter case of its name\n"
        "(\"_\" and \"%20\" become spaces, words capitalised by the case rules of\n"
        "the --settings file or the defaults) with a lower-case extension:\n"
        "\"the_beatles - help!.MP3\" becomes \"The Beatles - Help!.mp3\". A name that\n"
        "cleans down to nothing fails.\n\n") + kNoReplace,
    .options = {},
    .run = RunCleanNames,
});

}  // namespace
