#include "app/CWindowDialogs.h"

#include "app/CAboutDlg.h"
#include "format/CFormatPropSheet.h"
#include "format/COpenDlg.h"
#include "ops/CExportWriter.h"

#include <QDir>
#include <QFileDialog>

std::optional<QString> CWindowDialogs::ChooseFolder(const QString& startFolder, bool& recurse)
{
    // Any name may be typed, existing or not: its folder is the one listed.
    // Subfolders are scanned by the "Recursesubdir" setting alone.
    COpenDlg dialog(m_notifier, m_parent);
    dialog.setDirectory(startFolder);
    dialog.SetHideRecurse(true);
    dialog.SetRecurseChecked(recurse);
    if (dialog.exec() != QDialog::Accepted || dialog.FolderPath().isEmpty())
        return std::nullopt;
    return dialog.FolderPath();
}

std::optional<QString> CWindowDialogs::ChooseExportFile(TagList list, const QString& startFolder)
{
    QFileDialog dialog(m_parent, QStringLiteral("Save As"),
                       QDir(startFolder).filePath(CExportWriter::DefaultFileName(list)),
                       QStringLiteral("Tab Delimited Text Files (*.txt);;All Files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<CustomFormats> CWindowDialogs::EditFormats(const CustomFormats& formats, PreviewFile sample,
                                                         const QString& startFolder)
{
    return ShowFormatOptions(formats, sample, m_notifier, startFolder, m_parent);
}

PreferencesOutcome CWindowDialogs::EditPreferences(CAppSettings&, int, int, int)
{
    // Without the preferences dialog the settings stay as they are.
    PreferencesOutcome outcome;
    outcome.accepted = true;
    return outcome;
}

void CWindowDialogs::ShowAbout()
{
    CAboutDlg about(m_parent);
    about.exec();
}
