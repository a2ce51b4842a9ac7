#include "format/COpenDlg.h"

#include "model/Notifier.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

const QString& COpenDlg::DummyName()
{
    static const QString name = QStringLiteral("Open This Folder");
    return name;
}

COpenDlg::COpenDlg(Notifier& notifier, QWidget* parent) : QFileDialog(parent), m_notifier(notifier)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(QStringLiteral("Select Working Directory"));
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters({QStringLiteral("All Files (*)"), QStringLiteral("Mp3 Files (*.mp3)")});

    auto* label = new QLabel(QStringLiteral("Folder Path:"), this);
    m_folderBox = new QLineEdit(this);
    m_folderBox->setReadOnly(true);
    m_folderBox->setAccessibleName(QStringLiteral("Folder Path"));
    label->setBuddy(m_folderBox);
    m_recurseBox = new QCheckBox(QStringLiteral("Recurse Subdirectories"), this);
    m_recurseBox->setAccessibleName(m_recurseBox->text());
    // Qt's dialog lays its controls out in a grid of labels, boxes and
    // buttons: the folder row goes below them with its label in the label
    // column, its box as wide as the dialog.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(m_folderBox, row, 1, 1, grid->columnCount() - 1);
        grid->addWidget(m_recurseBox, row + 1, 0, 1, grid->columnCount());
    }

    if (auto* model = findChild<QFileSystemModel*>())
        connect(model, &QFileSystemModel::rootPathChanged, this, &COpenDlg::OnFolderChanged);
    OnFolderChanged(directory().absolutePath());
}

QLineEdit* COpenDlg::nameBox() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

void COpenDlg::SetHideRecurse(bool hide) { m_recurseBox->setVisible(!hide); }

bool COpenDlg::RecurseChecked() const { return m_recurseBox->isVisibleTo(this) && m_recurseBox->isChecked(); }

void COpenDlg::SetRecurseChecked(bool checked) { m_recurseBox->setChecked(checked); }

void COpenDlg::OnFolderChanged(const QString& folder)
{
    m_folderPath = folder;
    m_folderBox->setText(folder);
    // A new folder is opened with the dummy name, ready for Open.
    if (QLineEdit* name = nameBox())
        name->setText(DummyName());
}

void COpenDlg::accept()
{
    const QString chosen = selectedFiles().value(0);
    const QFileInfo info(chosen);
    if (chosen.isEmpty() || info.isDir()) {
        // Qt's dialog goes into a folder named in the name box.
        QFileDialog::accept();
        return;
    }
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        m_notifier.Inform(QStringLiteral("The folder \"%1\" does not exist.").arg(folder));
        return;
    }
    m_folderPath = folder;
    m_folderBox->setText(folder);
    QDialog::accept();
}
