#include "prefs/CFileDialogSaveAsker.h"

#include <QFileDialog>

namespace {

// A save dialog that adds the default suffix whenever the first filter is
// chosen and the name does not end in it: QFileDialog adds it only to a
// name without any dot, and the export's default names hold one
// ("Mp3 ID3v1.1 List"). The name is completed before the dialog's own
// check, so replacing an existing file is confirmed for the name written.
class CSuffixFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        const QString suffix = QLatin1Char('.') + defaultSuffix();
        if (files.size() == 1 && selectedNameFilter() == nameFilters().value(0)
            && !files.first().endsWith(suffix, Qt::CaseInsensitive) && !files.first().endsWith(QLatin1Char('/')))
            selectFile(files.first() + suffix);
        QFileDialog::accept();
    }
};

} // namespace

QString CFileDialogSaveAsker::AskSaveFileName(QWidget* parent, const QString& folder, const QString& defaultName,
                                              const QString& filter, const QString& defaultSuffix)
{
    CSuffixFileDialog dialog(parent, QString(), folder, filter);
    // The desktop's own dialog would bypass the completion of the name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
