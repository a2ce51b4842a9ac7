#pragma once
// Hands files and texts to programs outside the tag editor: play a file,
// enqueue files in a media player, open their folders, look a tag text up on
// the web, show the home page and the help file, move files to the trash.
//
// The caller gathers the inputs from its list (the current row's path, the
// selected rows' paths in ascending row order, the first selected row's
// text) and owns the busy cursor. Commands on a selection show
// "No items were selected!\n" through the Notifier when it is empty.
// Failures to open or start something are silent, as the desktop reports
// them itself if at all.

#include "shell/LookupUrl.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

class CAppSettings;
class Notifier;

// What Delete File did: the caller removes the rows of `trashed` exactly
// (RemoveTrashedRows), or lists the folder again when NeedsReload().
struct TrashOutcome {
    QStringList trashed;  // moved to the trash, in the order asked
    QStringList failed;   // could not be moved; still in place
    bool declined = false; // the user said No: no file was touched
    bool NeedsReload() const { return declined || !failed.isEmpty(); }
};

class CShellCommands {
public:
    // Reads the "Shell" settings at each command, so changes apply at once.
    CShellCommands(const CAppSettings& settings, Notifier& notifier);

    // Opens the file with its associated program; an empty path does nothing.
    void Play(const QString& path) const;
    // Runs the "EnqueueCommand" player once per file, in the order given,
    // with the path as its own argument and without a shell. A player that
    // cannot be started is a silent no-op.
    void Enqueue(const QStringList& paths) const;
    // Opens each file's folder, one window per file, selecting the file
    // where the desktop's file manager offers it.
    void OpenFileLocation(const QStringList& paths) const;
    // Looks up the first selected row's artist, album or title: case
    // corrected, on the "LookupBaseAddress" service. `firstSelectedText` is
    // empty (nullopt) when no row is selected; an empty text opens nothing.
    void Lookup(LookupKind kind, const std::optional<QString>& firstSelectedText) const;
    // Whether a "HomePage" address is set; the window shows View HomePage
    // only then.
    bool HasHomePage() const;
    // Opens the "HomePage" address; nothing when none is set.
    void ViewHomePage() const;
    // Opens the user guide of the program in `programDir` (UserGuidePath);
    // without one, says where it belongs through the Notifier.
    void Help(const QString& programDir = QCoreApplication::applicationDirPath()) const;
    // Asks through the Notifier, then moves the files to the trash one by
    // one; files that could not be moved are reported through the Notifier.
    TrashOutcome DeleteFiles(const QStringList& paths) const;

    // The user guide "user-guide.html" of a program in `programDir`: the
    // installed one (<prefix>/share/doc/quorvel/ beside <prefix>/bin/), else
    // the one of a build tree (doc/ beside the program); empty when neither
    // exists.
    static QString UserGuidePath(const QString& programDir);

private:
    bool CheckSelection(const QStringList& paths) const;

    const CAppSettings& m_settings;
    Notifier& m_notifier;
};
