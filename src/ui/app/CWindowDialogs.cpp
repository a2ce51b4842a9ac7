#include "app/CWindowDialogs.h"

#include "app/CAboutDlg.h"
#include "ops/CExportWriter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

std::optional<QString> CWindowDialogs::ChooseFolder(const QString& startFolder, bool& recurse)
{
    Q_UNUSED(recurse);
    // Any name may be typed, existing or not: its folder is the one listed.
    QFileDialog dialog(m_parent, QStringLiteral("Open"), startFolder, QStringLiteral("MP3 File (*.mp3)"));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QFileInfo chosen(dialog.selectedFiles().front());
    return chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath();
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

std::optional<CustomFormats> CWindowDialogs::EditFormats(const CustomFormats&, const QString&)
{
    return std::nullopt;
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
