/*
 * Fills the model by one of two routes: a folder scan (Scan) or an explicit set of start paths
 * (ListStartTargets). Both go through Relist, which takes the window's ready guard, empties both
 * lists and the pages, runs the reading step, then sorts the lists and turns selection tracking
 * back on. m_listedFolder and m_listedTargets remember what was listed last, so Refresh repeats
 * it; Directory clears both, so the settings folder takes over. A running scan polls the busy
 * pump, and a stop request there sets the scan's cancel flag.
 */
#include "app/CFolderCommands.h"

#include "app/CBusyPump.h"
#include "app/CPellucorDlg.h"
#include "app/CWaitCursor.h"
#include "app/MainDialogs.h"
#include "lists/CID3v1ListDlg.h"
#include "lists/CID3v2ListDlg.h"
#include "model/CDirectoryScan.h"
#include "ops/CFileListLoader.h"
#include "pages/CID3V1Page.h"
#include "pages/CID3V2Page.h"
#include "pages/CLyricsPage.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The deepest folder that holds every path of `targets`.
QString CommonFolder(const QStringList& targets)
{
    // Works on folder components split at '/'. For example, "/m/a/x.mp3" and "/m/b/y.mp3" give
    // ["", "m", "a"] and ["", "m", "b"]; the shared prefix ["", "m"] joins to "/m".
    QStringList common;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        QStringList parts = QFileInfo(targets[i]).absolutePath().split(QLatin1Char('/'));
        if (i == 0) {
            common = parts;
            continue;
        }
        // Counts the leading components that match, then cuts the running prefix to that many, so
        // it can only shrink.
        qsizetype same = 0;
        while (same < common.size() && same < parts.size() && common[same] == parts[same])
            ++same;
        common = common.first(same);
    }
    const QString folder = common.join(QLatin1Char('/'));
    // A prefix holding only the leading empty component (paths that share just the root) joins to
    // an empty string, as does an empty target list; both give "/".
    return folder.isEmpty() ? QStringLiteral("/") : folder;
}

}  // namespace

QString CFolderCommands::ListedFolder() const
{
    // With no start folder shown, the settings folder is what gets listed.
    return m_listedFolder.isEmpty() ? m_window.Settings().currentDir : m_listedFolder;
}

void CFolderCommands::Refresh()
{
    // Start targets win over any folder; the recurse setting is read again on each listing, so a
    // flipped "Include Subfolders" takes effect here.
    if (!m_listedTargets.isEmpty())
        ListStartTargets(m_listedTargets);
    else
        Scan(ListedFolder(), true);
}

void CFolderCommands::Directory()
{
    // Does nothing while a command holds the ready state.
    if (!m_window.Ready().IsReady())
        return;
    CAppSettings& settings = m_window.MutableSettings();
    // The chooser may change this copy; it is written back only when a non-empty folder comes
    // back, so a cancelled chooser leaves "Recursesubdir" as it was.
    bool recurse = settings.recurse;
    const std::optional<QString> folder = m_window.Dialogs().ChooseFolder(ListedFolder(), recurse);
    if (!folder)
        return;
    QString chosen = QDir::cleanPath(*folder);
    if (chosen.isEmpty())
        return;
    settings.currentDir = chosen;
    settings.recurse = recurse;
    // Both are cleared so ListedFolder and Refresh follow the new currentDir from now on.
    m_listedFolder.clear();
    m_listedTargets.clear();
    Scan(chosen, false);
}

void CFolderCommands::ListStartFolder(const QString& folder, const QString& fileToShow)
{
    // Stored before the scan, so Refresh repeats this folder even when the scan finds nothing.
    m_listedFolder = QDir::cleanPath(folder);
    // Scan reports false only when the ready guard refused, so after a missing folder the file
    // lookup still runs.
    if (!Scan(m_listedFolder, true) || fileToShow.isEmpty())
        return;
    // Tab 0 looks the file up in the V1 list; every other tab looks it up in the V2 list.
    const TagList list = m_window.CurrentTab() == 0 ? TagList::V1 : TagList::V2;
    const int row = m_window.model.FindRowByPath(list, QFileInfo(fileToShow).absoluteFilePath());
    // A row below zero (file not listed) leaves the current row as it is.
    if (row >= 0) {
        m_window.CurrentList().MakeCurrent(row);
        m_window.CurrentList().LoadEditorFromRow(row);
    }
}

void CFolderCommands::ToggleSubfolders()
{
    // Not while a command runs; otherwise the folder is listed again at
    // once, so the list shows what the check mark says.
    if (!m_window.Ready().IsReady())
        return;
    CAppSettings& settings = m_window.MutableSettings();
    settings.recurse = !settings.recurse;
    // Before any listing has been done, only the setting flips.
    if (m_scanned)
        Refresh();
}

void CFolderCommands::ListStartTargets(const QStringList& targets)
{
    // Kept before Relist runs, so Refresh repeats these paths even when the guard refuses this
    // time.
    m_listedTargets = targets;
    // True only when every path is an existing file; with three files under /m the title reads "3
    // files in /m", using native separators.
    const bool filesOnly = std::all_of(targets.begin(), targets.end(),
                                       [](const QString& path) { return QFileInfo(path).isFile(); });
    const QString shown = QStringLiteral("%1 %2 in %3")
                              .arg(targets.size())
                              .arg(filesOnly ? QStringLiteral("files") : QStringLiteral("files and folders"),
                                   QDir::toNativeSeparators(CommonFolder(targets)));
    Relist(shown, true, [&] {
        // Folders among the targets are read with the recurse setting.
        CFileListLoader(m_window.model, m_window.StatusLine(), m_window.Settings().recurse).Load(targets);
        // A path that is gone or not an MP3 file is said, not skipped silently.
        const QStringList problems = CFileListLoader::CheckTargets(targets);
        if (problems.isEmpty())
            return true;
        m_window.StatusLine().ShowStatus(QStringLiteral("Status: ") + problems.join(QStringLiteral("; ")));
        // False skips ShowFilterCount in Relist, so this message stays on the status line.
        return false;
    });
}

void CFolderCommands::AdoptListedFolder()
{
    // With start targets or no start folder listed, currentDir already names what is listed.
    if (m_listedFolder.isEmpty())
        return;
    m_window.MutableSettings().currentDir = m_listedFolder;
    m_listedFolder.clear();
}

bool CFolderCommands::Scan(const QString& folder, bool freshlyLoaded)
{
    return Relist(QDir::toNativeSeparators(folder), freshlyLoaded, [&] {
        CDirectoryScan scan(m_window.model, m_window.StatusLine(), m_window.Settings().recurse);
        CBusyPump& pump = m_window.Pump();
        // The scan calls this between files; when the pump reports a stop request, the scan is
        // asked to cancel and keeps the files read so far.
        scan.pumpMessages = [&] {
            if (pump.Pump())
                scan.cancelRequested = true;
        };
        {
            // The pump counts as busy only around Run, so Escape or the close box during the scan
            // request a stop instead of closing the window.
            CBusyScope busy(pump);
            scan.Run(folder);
        }
        // Which error to show is decided after the scan: a missing folder first, then one that
        // cannot be read.
        if (!QFileInfo(folder).isDir())
            m_window.StatusLine().ShowStatus(QStringLiteral("Status: The folder \"%1\" cannot be found").arg(folder));
        else if (!QFileInfo(folder).isReadable())
            m_window.StatusLine().ShowStatus(QStringLiteral("Status: The folder \"%1\" cannot be read").arg(folder));
        else
            return true;
        return false;
    });
}

bool CFolderCommands::Relist(const QString& shown, bool freshlyLoaded, const std::function<bool()>& read)
{
    // While a command holds the ready state, nothing is touched and the result is false.
    CReadyGuard guard(m_window.Ready());
    if (!guard)
        return false;
    // Set before reading, so ToggleSubfolders lists again from now on even if this read fails.
    m_scanned = true;
    CListDlg& v1 = m_window.List(TagList::V1);
    CListDlg& v2 = m_window.List(TagList::V2);
    // Selection tracking stays off while the rows are replaced, and comes back on only after the
    // sort and EndReset.
    v1.setTrackSelection(false);
    v2.setTrackSelection(false);
    CWaitCursor wait;

    // Both lists, the pages and the lyrics empty before reading starts. The
    // MPEG panel keeps what it shows until a row is loaded.
    v1.BeginReset();
    v2.BeginReset();
    m_window.V1Page().ClearFields();
    m_window.V2Page().ClearFields();
    m_window.LyricsPage().SetText(QString());

    const bool readWell = read();
    // The title changes even when reading put an error on the status line.
    m_window.setWindowTitle(QStringLiteral("%1 - Quorvel").arg(shown));

    // Sorted by file name, as the scan left the row arrays.
    v1.SetSort(0, true);
    v2.SetSort(0, true);
    v1.EndReset();
    v2.EndReset();
    // Skipped after an error, so the filter count does not overwrite the error message.
    if (readWell)
        m_window.ShowFilterCount();
    // Directory passes false here; the start and refresh paths pass true.
    if (freshlyLoaded) {
        m_window.V1Page().setFreshlyLoaded(true);
        m_window.V2Page().setFreshlyLoaded(true);
    }
    v1.setTrackSelection(true);
    v2.setTrackSelection(true);
    return true;
}
