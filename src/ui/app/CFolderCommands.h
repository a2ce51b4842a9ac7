#pragma once
// Listing a folder: Refresh List, the Directory command and the folder given
// at start. The scan keeps the window painted; Escape or the close box stop
// it and keep the files read so far.

#include <QString>
#include <QStringList>

#include <functional>

class CPellucorDlg;

class CFolderCommands {
public:
    explicit CFolderCommands(CPellucorDlg& window) : m_window(window) {}

    // Lists the folder listed last ("InitialPath" unless a start folder
    // is shown).
    void Refresh();
    // Asks for a folder, which becomes "InitialPath", and lists it. The
    // chooser opens at the folder listed now and shows whether subfolders
    // are scanned; its choice becomes "Recursesubdir".
    void Directory();
    // View, "Include Subfolders": flips "Recursesubdir" and lists the folder
    // again (once one has been listed), so the list follows the check mark.
    void ToggleSubfolders();
    // Lists `folder` without making it "InitialPath"; the file `fileToShow`
    // (when given) becomes the current row.
    void ListStartFolder(const QString& folder, const QString& fileToShow = {});
    // Lists exactly the MP3 files and folders of `targets`, in that order
    // (several paths given at start); Refresh lists them again.
    void ListStartTargets(const QStringList& targets);
    // A command worked in the listed folder: it becomes "InitialPath".
    void AdoptListedFolder();

    // The folder listed now: the start folder, else "InitialPath".
    QString ListedFolder() const;

private:
    // The common scan of `folder`; false when a command was running.
    bool Scan(const QString& folder, bool freshlyLoaded);
    // What every listing does around `read`, which fills the model and
    // returns false when it put an error on the status line; `shown` goes
    // into the window title.
    bool Relist(const QString& shown, bool freshlyLoaded, const std::function<bool()>& read);

    CPellucorDlg& m_window;
    QString m_listedFolder;  // empty: "InitialPath"
    QStringList m_listedTargets;  // several start paths; empty: a folder is listed
    bool m_scanned = false;  // a folder has been listed
};
