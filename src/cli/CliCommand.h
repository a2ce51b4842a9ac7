#pragma once
// The subcommands of quorvel-cli. Each group of subcommands lives in its own
// source file and registers itself with a static CliRegistration, for example
//
//     static const CliRegistration reg({.name = "tag", .group = 20, ...});
//
// Every subcommand gets the common options (--settings, --recurse, --v2,
// --help) and its operands as targets: folders are scanned, files read on
// their own. A command that changes files calls CliContext::RunFileBatch
// with its core per-file work; the frame prints "<path>\t<status text>" per
// file and gives the exit status (0 all OK, 1 any failed or no file found,
// 2 usage error).

#include "CliArgs.h"
#include "CliOutput.h"

#include "format/CParsedDirFormat.h"
#include "format/CParsedFormat.h"
#include "format/RenameOptions.h"
#include "model/CFileListModel.h"
#include "model/CStatusLine.h"
#include "ops/CBatchRunner.h"
#include "ops/CReadyFlag.h"
#include "settings/CAppSettings.h"

#include <functional>
#include <memory>

namespace cli {
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
}  // namespace cli

class CliContext;

struct CliCommand {
    QString name;            // "list"
    int group = 0;           // help order: by group, then by name
    QString synopsis;        // "[--columns LIST] TARGET..." (after the name)
    QString summary;         // one line for the command overview
    QString description;     // the paragraphs of "quorvel-cli NAME --help"
    QList<CliOption> options;  // besides the common ones
    // Groups of options (long names) that exclude each other: giving two of
    // one group is a usage error.
    QList<QStringList> exclusive{};
    std::function<int(CliContext&)> run;
    // False for a command that works on no folder or file ("undo").
    bool takesTargets = true;
};

// Registers a command at start-up (a static object in the command's file).
class CliRegistration {
public:
    explicit CliRegistration(CliCommand command);
};

// Everything a command needs: its arguments, the settings, the model, the
// status line, the notifier and the ready flag.
class CliContext {
public:
    CliContext(const CliCommand& command, ParsedArgs args);

    const CliCommand& command;
    const ParsedArgs args;
    CAppSettings settings;     // the --settings file, defaults for the rest
    RenameOptions renameOptions;  // its "CustomFormat" rename options, as the window sets them
    CTerminalStatusView statusView;
    CStatusLine statusLine{&statusView};
    CCliNotifier notifier{&statusView};
    CReadyFlag ready;
    CFileListModel model;

    const QStringList& Targets() const { return args.Operands(); }
    // --v2: the ID3v2.x list, else the ID3v1.1 list.
    TagList List() const;
    // --recurse, or "Recursesubdir" on in the settings file.
    bool Recurse() const;

    // Checks every target and loads them all into `model`. Returns kExitOk,
    // or kExitUsage after one stderr line per target that does not exist or
    // is a file not named *.mp3.
    int LoadTargets();

    // Loads the targets and runs `perFile` on every file through the batch
    // frame (RunBatch) on the working list, then prints one result line per
    // file. Returns kExitOk when every file is OK, kExitFailed otherwise,
    // also when there was no file ("No items were selected!").
    // Every run is recorded as an undo step unless --no-undo is given or the
    // settings turn undo off.
    int RunFileBatch(const QString& label, const PerFileWork& perFile, BatchOptions options = {});
    // Runs `perFile` on every row of `model`'s working list and prints the
    // results, recording the run as `undo` says; the status as RunFileBatch.
    int RunRows(const QString& label, const PerFileWork& perFile, BatchOptions options, const UndoRecording& undo,
                bool preserveTime);

    CUndoStore undoStore;

    // The format given by `option` (a file-name or a directory format),
    // parsed; throws UsageError, after the parser's messages, when invalid.
    CParsedFormat NameFormat(const CliOption& option);
    CParsedDirFormat DirFormat(const CliOption& option);

    // Loads --settings when given; throws UsageError when it cannot be read.
    // Without it the built-in defaults apply: no settings file is read.
    void LoadSettings();
};

// Parses and runs a whole command line (without the program name).
int RunCli(const QStringList& args);
