/*
 * Keeps the registry of subcommands, builds the help texts and runs one command line. RunCli
 * handles --version and the help forms first. It then finds the command, parses the rest against
 * the common options plus the command's own, checks the exclusive groups and the targets, builds a
 * CliContext, loads the settings and calls the command's run function. Usage errors from any of
 * these steps print the usage hint and give status 2; other exceptions print one line and give 1.
 * The batch methods of CliContext load the targets into its model, run the per-file work through
 * CBatchRunner and print one line per row.
 */
#include "CliCommand.h"

#include "format/CDirFormatParse.h"
#include "format/CFormatParse.h"
#include "format/CustomFormats.h"
#include "ops/CFileListLoader.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {

// This is a function-local static, so registrations made by static objects in other source files
// find it constructed, whatever order the statics are initialised in.
std::vector<CliCommand>& Registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}

// Sorting is by group number, then by name. For example, replace (46) comes before number (47),
// and number before cover (48).
std::vector<const CliCommand*> SortedCommands()
{
    std::vector<const CliCommand*> sorted;
    for (const CliCommand& c : Registry())
        sorted.push_back(&c);
    std::sort(sorted.begin(), sorted.end(), [](const CliCommand* a, const CliCommand* b) {
        return a->group != b->group ? a->group < b->group : a->name < b->name;
    });
    return sorted;
}

// The match is exact and case-sensitive. With two commands of one name, the one registered first
// is found.
const CliCommand* FindCommand(const QString& name)
{
    for (const CliCommand& c : Registry()) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

// Built once, on the first call. RunCli puts these ahead of each command's own options.
const QList<CliOption>& CommonOptions()
{
    static const QList<CliOption> options = {
        {QStringLiteral("settings"), QChar(), QStringLiteral("FILE"),
         QStringLiteral("read the settings file FILE (zell.ini format): \"bTime\", \"Recursesubdir\", ...")},
        {QStringLiteral("recurse"), QChar('r'), QString(), QStringLiteral("scan the subfolders of each folder too")},
        {QStringLiteral("v2"), QChar(), QString(), QStringLiteral("work on the ID3v2.x list (default: the ID3v1.1 list)")},
        {QStringLiteral("no-undo"), QChar(), QString(),
         QStringLiteral("keep no undo information of the files this command changes")},
        {QStringLiteral("help"), QChar('h'), QString(), QStringLiteral("show this help and exit")},
    };
    return options;
}

// For "recurse" the left part is "  -r, --recurse", 15 characters, padded to 28 before the help
// text. An option without an alias gets four spaces in place of "-r, " so the long names line up.
// leftJustified does not cut a longer left part; it pushes the help text further right.
QString OptionLine(const CliOption& o)
{
    QString left = QStringLiteral("  ");
    left += o.shortName.isNull() ? QStringLiteral("    ") : QStringLiteral("-%1, ").arg(o.shortName);
    left += QStringLiteral("--") + o.name;
    if (!o.IsFlag())
        left += QLatin1Char(' ') + o.valueName;
    return left.leftJustified(28) + QLatin1Char(' ') + o.help + QLatin1Char('\n');
}

QString ProgramHelp()
{
    QString text = QStringLiteral(
        "usage: quorvel-cli COMMAND [OPTIONS] TARGET...\n"
        "       quorvel-cli COMMAND --help\n"
        "       quorvel-cli --version\n"
        "\n"
        "Runs the Quorvel core from scripts. Each TARGET is a folder or an MP3\n"
        "file: a folder is scanned like Refresh List (its files whose names end\n"
        "in \".mp3\", in any letter case, sorted by file name); a file is read on\n"
        "its own. Targets follow one another in the given order; a file met twice\n"
        "counts once.\n"
        "\n"
        "Commands:\n");
    // One line per command, in the sorted order, with the name padded to 12 characters.
    for (const CliCommand* c : SortedCommands())
        text += QStringLiteral("  ") + c->name.leftJustified(12) + QLatin1Char(' ') + c->summary + QLatin1Char('\n');
    text += QStringLiteral(
        "\n"
        "Common options:\n");
    for (const CliOption& o : CommonOptions())
        text += OptionLine(o);
    text += QStringLiteral(
        "\n"
        "Commands that change files print one line per file, \"<path>\\t<status>\",\n"
        "where the status is \"OK\" or \"ERROR: ...\". Progress is shown on stderr\n"
        "when stderr is a terminal. Each run of such a command is kept as an undo\n"
        "step (\"quorvel-cli undo\") unless --no-undo is given.\n"
        "\n"
        "Exit status: 0 when every file is OK; 1 when any failed, or when the\n"
        "targets held no MP3 file (\"No items were selected!\"; \"list\" then prints\n"
        "the header line alone and exits 0); 2 on a usage error (unknown command\n"
        "or option, options that exclude each other, a target that does not exist\n"
        "or a file whose name does not end in \".mp3\").\n");
    return text;
}

QString CommandHelp(const CliCommand& c)
{
    QString text = QStringLiteral("usage: quorvel-cli %1 %2\n\n").arg(c.name, c.synopsis);
    text += c.description;
    // A description that lacks a final newline gets one, so the "Options" heading starts on its
    // own line.
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    if (!c.options.isEmpty()) {
        text += QStringLiteral("\nOptions:\n");
        for (const CliOption& o : c.options)
            text += OptionLine(o);
    }
    text += QStringLiteral("\nCommon options:\n");
    for (const CliOption& o : CommonOptions())
        text += OptionLine(o);
    text += QStringLiteral(
        "\nExit status: 0 success, 1 a file failed or none was found (\"No items were\n"
        "selected!\"), 2 usage error.\n");
    return text;
}

// The option's value is parsed, or the empty default when the option was not given. The parser
// reports its own messages through the notifier before the UsageError is thrown.
template <class Parser>
auto ParsedFormatOption(CliContext& context, const CliOption& option)
{
    Parser parse(context.args.Value(option.name), context.notifier);
    if (!parse.Parse())
        throw UsageError(QStringLiteral("--%1: invalid format").arg(option.name));
    return parse.format;
}

// Two options of one exclusive group given together.
void CheckExclusive(const CliCommand& command, const ParsedArgs& parsed)
{
    // Names are collected in group order, and more than one present is an error, e.g. "cover:
    // --set and --extract exclude each other". The first offending group throws, so later groups
    // are not reported.
    for (const QStringList& group : command.exclusive) {
        QStringList given;
        for (const QString& name : group) {
            if (parsed.Has(name))
                given.append(QStringLiteral("--") + name);
        }
        if (given.size() > 1)
            throw UsageError(QStringLiteral("%1: %2 exclude each other").arg(command.name, given.join(QStringLiteral(" and "))));
    }
}

// Two lines on stderr, then the usage exit status 2.
int Usage(const QString& message)
{
    cli::PrintError(message);
    cli::PrintError(QStringLiteral("run \"quorvel-cli --help\" for usage"));
    return cli::kExitUsage;
}

}  // namespace

// Runs during static initialisation, once per CliRegistration object. Duplicates are not checked;
// they are simply appended.
CliRegistration::CliRegistration(CliCommand command)
{
    Registry().push_back(std::move(command));
}

CliContext::CliContext(const CliCommand& cmd, ParsedArgs parsed) : command(cmd), args(std::move(parsed)) {}

TagList CliContext::List() const
{
    return args.Has(QStringLiteral("v2")) ? TagList::V2 : TagList::V1;
}

bool CliContext::Recurse() const
{
    // The command line can only turn recursion on; it cannot turn off a settings file that has it
    // on.
    return args.Has(QStringLiteral("recurse")) || settings.recurse;
}

CParsedFormat CliContext::NameFormat(const CliOption& option)
{
    return ParsedFormatOption<CFormatParse>(*this, option);
}

CParsedDirFormat CliContext::DirFormat(const CliOption& option)
{
    return ParsedFormatOption<CDirFormatParse>(*this, option);
}

// Without --settings, settings and renameOptions keep their default-constructed values. One store
// load feeds both of them.
void CliContext::LoadSettings()
{
    if (!args.Has(QStringLiteral("settings")))
        return;
    const QString path = args.Value(QStringLiteral("settings"));
    const QFileInfo info(path);
    // The path must name a readable regular file; a folder or a missing file is a usage error.
    if (!info.isFile() || !info.isReadable())
        throw UsageError(QStringLiteral("%1: cannot read the settings file").arg(path));
    CSettingsStore store;
    store.Load(path);
    settings.Load(store);
    renameOptions = LoadRenameOptions(store);
}

// Every target is checked before any is loaded, so one bad target prints every problem and loads
// nothing.
int CliContext::LoadTargets()
{
    const QStringList problems = CFileListLoader::CheckTargets(Targets());
    if (!problems.isEmpty()) {
        for (const QString& problem : problems)
            cli::PrintError(problem);
        return cli::kExitUsage;
    }
    CFileListLoader loader(model, statusLine, Recurse());
    loader.Load(Targets());
    return cli::kExitOk;
}

int CliContext::RunFileBatch(const QString& label, const PerFileWork& perFile, BatchOptions options)
{
    const int loaded = LoadTargets();
    if (loaded != cli::kExitOk)
        return loaded;
    UndoRecording undo;
    // Undo is recorded only when the settings keep undo and --no-undo is absent; otherwise a
    // default UndoRecording is passed on.
    if (settings.keepUndo && !args.Has(QStringLiteral("no-undo")))
        undo = {.store = &undoStore, .command = command.name};
    return RunRows(label, perFile, std::move(options), undo, settings.preserveTime);
}

int CliContext::RunRows(const QString& label, const PerFileWork& perFile, BatchOptions options,
                        const UndoRecording& undo, bool preserveTime)
{
    const TagList list = List();
    CBatchRunner runner(model, ready, statusLine, notifier);
    runner.preserveTime = preserveTime;
    runner.undo = undo;
    // Every row of the chosen list is selected.
    const BatchResult result =
        runner.RunBatch(list, CRowSelection::All(model.RowCount(list)), label, perFile, std::move(options));
    // Ends any status line drawn on stderr, so the result lines start on a fresh line.
    statusView.Finish();
    for (int row : result.rows)
        cli::PrintFileResult(model.RowPath(list, row).filePath, model.RowStatus(list, row));
    // A batch that did not run counts as failed, so it exits 1 even with zero failures.
    return result.ran && result.failed == 0 ? cli::kExitOk : cli::kExitFailed;
}

int RunCli(const QStringList& args)
{
    if (args.isEmpty())
        return Usage(QStringLiteral("no command given"));
    const QString& first = args.first();
    // --version and the help forms are recognised only as the first argument.
    if (first == QLatin1String("--version")) {
        cli::WriteOut(QStringLiteral("quorvel-cli " QUORVEL_VERSION "\n"));
        return cli::kExitOk;
    }
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        // "help cover" or "--help cover" shows that command's help. A missing or unknown name
        // after it falls back to the program help, still with status 0.
        const CliCommand* about = args.size() > 1 ? FindCommand(args[1]) : nullptr;
        cli::WriteOut(about ? CommandHelp(*about) : ProgramHelp());
        return cli::kExitOk;
    }
    const CliCommand* command = FindCommand(first);
    if (!command)
        return Usage(QStringLiteral("unknown command \"%1\"").arg(first));

    // Everything from parsing to the command's run is inside the try. command is non-null here, so
    // the catch can name it.
    try {
        QList<CliOption> options = CommonOptions();
        options += command->options;
        ParsedArgs parsed = ParsedArgs::Parse(args.mid(1), options);
        // The help flag is checked after parsing but before the exclusive and target checks. An
        // unknown option still fails, but "cover --set a --remove --help" prints help.
        if (parsed.Has(QStringLiteral("help"))) {
            cli::WriteOut(CommandHelp(*command));
            return cli::kExitOk;
        }
        CheckExclusive(*command, parsed);
        // Commands with takesTargets false, such as undo, may run without operands.
        if (command->takesTargets && parsed.Operands().isEmpty())
            throw UsageError(QStringLiteral("%1: no folder or file given").arg(command->name));
        CliContext context(*command, std::move(parsed));
        // The settings are loaded before run, so every command sees them and the context they
        // fill.
        context.LoadSettings();
        return command->run(context);
    } catch (const UsageError& e) {
        return Usage(e.text());
    } catch (const std::exception& e) {
        // The text of e.what() is decoded from the local 8-bit encoding.
        cli::PrintError(QStringLiteral("%1: %2").arg(command->name, QString::fromLocal8Bit(e.what())));
        return cli::kExitFailed;
    }
}
