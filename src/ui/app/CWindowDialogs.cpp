/*
 * Opens each dialog of the main window with the parent and notifier it was given, and turns its
 * result into a value. A cancelled or empty choice becomes nullopt, and an accepted one becomes
 * the chosen path, formats, request or options. The replace and numbering dialogs get a caption
 * naming how many files they act on and which tag.
 */
#include "app/CWindowDialogs.h"

#include "app/CAboutDlg.h"
#include "format/CFormatPropSheet.h"
#include "format/COpenDlg.h"
#include "pages/CNumberTracksDlg.h"
#include "pages/CReplaceDlg.h"
#include "prefs/CPreferences.h"
#include "prefs/ExportFileDialog.h"
#include "shell/CShellCommands.h"

#include <QFileDialog>

std::optional<QString> CWindowDialogs::ChooseFolder(const QString& startFolder, bool& recurse)
{
    // Any name may be typed, existing or not: its folder is the one listed.
    // "Recurse Subdirectories" shows whether subfolders are scanned, and OK
    // takes its choice.
    COpenDlg dialog(m_notifier, m_parent);
    dialog.setDirectory(startFolder);
    dialog.SetRecurseChecked(recurse);
    // On Cancel or an empty folder path, recurse is left as it came in.
    if (dialog.exec() != QDialog::Accepted || dialog.FolderPath().isEmpty())
        return std::nullopt;
    recurse = dialog.RecurseChecked();
    return dialog.FolderPath();
}

std::optional<QString> CWindowDialogs::ChooseExportFile(TagList list, const QString& startFolder)
{
    return AskExportFileName(m_parent, list, startFolder);
}

std::optional<CustomFormats> CWindowDialogs::EditFormats(const CustomFormats& formats, PreviewFile sample,
                                                         const QString& startFolder)
{
    return ShowFormatOptions(formats, sample, m_notifier, startFolder, m_parent);
}

PreferencesOutcome CWindowDialogs::EditPreferences(CAppSettings& settings, int startPage, int v1ListWidth,
                                                   int v2ListWidth)
{
    // The lambda holds settings by reference, so Help opened from the dialog uses the settings as
    // they stand when it is pressed.
    const auto openHelp = [this, &settings] { CShellCommands(settings, m_notifier).Help(); };
    const CPrefsResult result =
        ShowPreferences(startPage, settings, {m_parent, v1ListWidth, v2ListWidth, openHelp});
    // The preferences result is copied field by field into the outcome the window uses.
    return {result.accepted, result.coloursChanged, result.v1ColumnsChanged, result.v2ColumnsChanged};
}

void CWindowDialogs::ShowAbout()
{
    CAboutDlg about(m_parent);
    about.exec();
}

namespace {

// "12 selected files, ID3v1.1 tag"
QString Scope(TagList list, int fileCount)
{
    // With 1 file on the V2 list this reads "1 selected file, ID3v2.x tag".
    return QStringLiteral("%1 selected %2, %3 tag")
        .arg(fileCount)
        .arg(fileCount == 1 ? QStringLiteral("file") : QStringLiteral("files"))
        .arg(list == TagList::V1 ? QStringLiteral("ID3v1.1") : QStringLiteral("ID3v2.x"));
}

}  // namespace

std::optional<ReplaceRequest> CWindowDialogs::AskReplace(TagList list, int fileCount, const ReplaceRequest& initial,
                                                         const ReplacePreviewer& preview)
{
    CReplaceDlg dialog(Scope(list, fileCount), initial, preview, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Request();
}

std::optional<NumberingOptions> CWindowDialogs::AskNumbering(TagList list, int fileCount,
                                                             const NumberingOptions& initial,
                                                             const NumberingPreviewer& preview)
{
    CNumberTracksDlg dialog(Scope(list, fileCount), list, initial, preview, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Options();
}

std::optional<QString> CWindowDialogs::ChooseCoverImage(const QString& startFolder)
{
    // The filter also lists upper-case extensions, so such files still show where matching is case
    // sensitive.
    const QString path = QFileDialog::getOpenFileName(m_parent, QStringLiteral("Add/Replace Cover"), startFolder,
                                                      QStringLiteral("JPEG and PNG images (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"));
    // An empty path means the dialog was cancelled.
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

std::optional<QString> CWindowDialogs::ChooseCoverSaveFile(const QString& suggested)
{
    // suggested gives the starting file name and folder, and the second filter lets any file be
    // chosen.
    const QString path = QFileDialog::getSaveFileName(m_parent, QStringLiteral("Extract Cover"), suggested,
                                                      QStringLiteral("Images (*.jpg *.jpeg *.png);;All files (*)"));
    return path.isEmpty() ? std::nullopt : std::optional(path);
}
