#include "prefs/ExportFileDialog.h"

#include "ops/CExportWriter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const QString kSuffix = QStringLiteral(".txt");

} // namespace

QString ExportFileFilter()
{
    return QStringLiteral("Tab Delimited Text Files (*.txt);;All Files (*)");
}

std::optional<QString> AskExportFileName(QWidget* parent, TagList list, const QString& folder)
{
    QString offered = QDir(folder).filePath(CExportWriter::DefaultFileName(list));
    for (;;) {
        QFileDialog dialog(parent, QStringLiteral("Save As"), folder, ExportFileFilter());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(kSuffix.mid(1));
        dialog.selectFile(offered);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString chosen = dialog.selectedFiles().constFirst();
        // QFileDialog adds its default suffix only to a name without any
        // dot, and the default names hold one ("Mp3 ID3v1.1 List"): while
        // the text filter is chosen the name gets ".txt" here, and replacing
        // a file of the completed name is confirmed as the dialog would.
        if (dialog.selectedNameFilter() != dialog.nameFilters().value(0)
            || chosen.endsWith(kSuffix, Qt::CaseInsensitive))
            return chosen;
        const QString completed = chosen + kSuffix;
        if (!QFileInfo::exists(completed)
            || QMessageBox::question(parent, QStringLiteral("Confirm Save As"),
                                     QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                         .arg(QFileInfo(completed).fileName()))
                   == QMessageBox::Yes)
            return completed;
        offered = completed;
    }
}
