#include "prefs/ExportFileDialog.h"

#include "ops/CExportWriter.h"

#include <QDir>
#include <QFileDialog>

namespace {

const QString kSuffix = QStringLiteral("txt");

// QFileDialog adds its default suffix only to a name without any dot, and
// the default names hold one ("Mp3 ID3v1.1 List"): without this the export
// would write nothing. The name is completed before the dialog's own check,
// so replacing an existing file is confirmed for the name written.
class CExportFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        const QString suffix = QLatin1Char('.') + kSuffix;
        if (files.size() == 1 && selectedNameFilter() == nameFilters().value(0)
            && !files.first().endsWith(suffix, Qt::CaseInsensitive) && !files.first().endsWith(QLatin1Char('/')))
            selectFile(files.first() + suffix);
        QFileDialog::accept();
    }
};

} // namespace

QString ExportFileFilter()
{
    return QStringLiteral("Tab Delimited Text Files (*.txt);;All Files (*)");
}

std::optional<QString> AskExportFileName(QWidget* parent, TagList list, const QString& folder)
{
    CExportFileDialog dialog(parent, QStringLiteral("Save As"), folder, ExportFileFilter());
    // The desktop's own dialog would bypass the completion of the name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(kSuffix);
    dialog.selectFile(QDir(folder).filePath(CExportWriter::DefaultFileName(list)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
