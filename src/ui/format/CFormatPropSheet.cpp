/*
 * Builds the sheet's three tabs over one CFormatPreview that all of them read. `m_result` starts
 * as a copy of the handed formats, and only ApplyPages writes into it. A modified signal from any
 * page enables Apply. A change of the rename options copies them into the shared preview and
 * redraws every preview; a change of the filename page redraws only the rename page's preview. OK
 * and Apply both go through ApplyPages, which stores the edit text of each shown format page first
 * and stops at the first one that fails.
 */
#include "format/CFormatPropSheet.h"

#include "format/CFilenamePropPage.h"
#include "format/CFilerenamePropPage.h"
#include "format/COpenDlg.h"
#include "format/CPreviewLabel.h"
#include "format/ParsedFormatText.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The folder chooser with its recurse box hidden.
CDirectoryPropPage::FolderChooser FolderChooserOf(Notifier& notifier, QWidget* parent)
{
    // The lambda keeps a reference to `notifier`, so the notifier must outlive every call of the
    // chooser. Cancel gives nullopt, and an empty start folder leaves the dialog in its own
    // directory.
    return [&notifier, parent](const QString& startFolder) -> std::optional<QString> {
        COpenDlg dialog(notifier, parent);
        dialog.SetHideRecurse(true);
        if (!startFolder.isEmpty())
            dialog.setDirectory(startFolder);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.FolderPath();
    };
}

// An index inside the list picks that entry; any other index, such as -1, or 5 with a three-entry
// list, gives the text of the format in use.
template <class Format>
QString EditTextOf(const QStringList& list, int selected, const Format& inUse, QString (*textOf)(const Format&))
{
    return selected >= 0 && selected < list.size() ? list[selected] : textOf(inUse);
}

}  // namespace

CFormatPropSheet::CFormatPropSheet(const CustomFormats& formats, PreviewFile file, Notifier& notifier,
                                   const QString& startFolder, CDirectoryPropPage::FolderChooser chooseFolder,
                                   QWidget* parent)
    : QDialog(parent), m_result(formats), m_preview(file)
{
    setWindowTitle(QStringLiteral("Custom Format Options"));
    // The shared preview holds the handed options before any page is built to read it.
    m_preview.options = formats.renameOptions;
    if (!chooseFolder)
        chooseFolder = FolderChooserOf(notifier, this);

    m_tabs = new QTabWidget(this);
    // The pages are created without a parent; addTab makes the tab widget their owner.
    m_filenamePage = new CFilenamePropPage(
        EditTextOf(formats.nameFormats, formats.selectedNameFormat, formats.currentNameFormat, &NameFormatText),
        formats.currentNameFormat, formats.nameFormats, m_preview, notifier);
    m_directoryPage = new CDirectoryPropPage(
        EditTextOf(formats.dirFormats, formats.selectedDirFormat, formats.currentDirFormat, &DirFormatText),
        formats.currentDirFormat, formats.dirFormats, m_preview, notifier, std::move(chooseFolder), startFolder);
    m_renamePage = new CFilerenamePropPage(formats.renameOptions);
    m_tabs->addTab(m_filenamePage, QStringLiteral("Filename Format"));
    m_tabs->addTab(m_directoryPage, QStringLiteral("Directory Format"));
    m_tabs->addTab(m_renamePage, QStringLiteral("File Rename"));

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    // Apply stays disabled until a page reports a change.
    m_apply->setEnabled(false);
    for (QAbstractButton* button : buttons->buttons())
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CFormatPropSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFormatPropSheet::reject);
    connect(m_apply, &QPushButton::clicked, this, &CFormatPropSheet::ApplyPages);
    const auto markModified = [this] { m_apply->setEnabled(true); };
    connect(m_filenamePage, &CFormatPage::modified, this, markModified);
    connect(m_directoryPage, &CFormatPage::modified, this, markModified);
    connect(m_renamePage, &CFilerenamePropPage::modified, this, markModified);
    // The rename preview follows the filename format being written; every
    // preview follows the rename options.
    connect(m_filenamePage, &CFormatPage::modified, this,
            [this] { m_renamePage->preview()->Show(m_preview.OfRenameOptions(m_filenamePage->EditText())); });
    // Changed rename options affect every preview, so all of them are redrawn rather than only the
    // rename page's.
    connect(m_renamePage, &CFilerenamePropPage::modified, this, &CFormatPropSheet::RefreshPreviews);
    // Fills every preview once the pages and connections exist.
    RefreshPreviews();
}

void CFormatPropSheet::RefreshPreviews()
{
    // The options must be copied first, because each preview below reads them from `m_preview`.
    m_preview.options = m_renamePage->Options();
    m_filenamePage->RefreshPreview();
    m_directoryPage->RefreshPreview();
    m_renamePage->preview()->Show(m_preview.OfRenameOptions(m_filenamePage->EditText()));
}

bool CFormatPropSheet::ApplyPages()
{
    // Pages never shown are skipped, so their lists and formats in `m_result` stay as handed in.
    // Every StoreFormat runs before any write to `m_result`, so a failing page leaves the result
    // unchanged and is brought to the front.
    for (CFormatPage* page : {static_cast<CFormatPage*>(m_filenamePage), static_cast<CFormatPage*>(m_directoryPage)}) {
        if (page->WasShown() && !page->StoreFormat()) {
            m_tabs->setCurrentWidget(page);
            return false;
        }
    }
    if (m_filenamePage->WasShown()) {
        m_result.nameFormats = m_filenamePage->StoredFormats();
        // StoreFormat has just put the edit text into the list, so the selected index points at
        // the matching entry.
        m_result.selectedNameFormat = FindFormat(m_result.nameFormats, m_filenamePage->EditText());
        m_result.currentNameFormat = m_filenamePage->Format();
    }
    if (m_directoryPage->WasShown()) {
        m_result.dirFormats = m_directoryPage->StoredFormats();
        m_result.selectedDirFormat = FindFormat(m_result.dirFormats, m_directoryPage->EditText());
        m_result.currentDirFormat = m_directoryPage->Format();
    }
    // The rename options are taken whether or not their page was shown.
    m_result.renameOptions = m_renamePage->Options();
    m_apply->setEnabled(false);
    return true;
}

void CFormatPropSheet::accept()
{
    // The sheet closes only when every shown format page stored a usable format.
    if (ApplyPages())
        QDialog::accept();
}

std::optional<CustomFormats> ShowFormatOptions(const CustomFormats& formats, PreviewFile file, Notifier& notifier,
                                               const QString& startFolder, QWidget* parent)
{
    // An empty chooser makes the sheet use its own folder dialog.
    CFormatPropSheet sheet(formats, file, notifier, startFolder, {}, parent);
    if (sheet.exec() != QDialog::Accepted)
        return std::nullopt;
    return sheet.Result();
}
