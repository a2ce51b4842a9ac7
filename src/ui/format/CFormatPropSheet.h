#pragma once
// "Custom Format Options": the modal sheet in which the user writes,
// stores, orders and deletes filename and directory formats and sets the
// rename options. It works on a copy of the formats handed to it; the
// caller takes Result() only when the sheet is closed with OK.

#include "format/CDirectoryPropPage.h"
#include "format/CFormatPreview.h"
#include "format/CustomFormats.h"

#include <QDialog>

#include <optional>

class CFilenamePropPage;
class CFilerenamePropPage;
class Notifier;
class QPushButton;
class QTabWidget;

class CFormatPropSheet : public QDialog {
    Q_OBJECT
public:
    // Each format page opens with the selected entry of its list (the
    // format in use when none is selected), the format in use and the
    // stored list; the rename page with the rename options. `file` is the
    // file the pages show their formats on. "Use Folder" picks its folder
    // with `chooseFolder` (the folder chooser when not given), starting in
    // `startFolder`. The parsers' messages go to `notifier`.
    CFormatPropSheet(const CustomFormats& formats, PreviewFile file, Notifier& notifier,
                     const QString& startFolder = {}, CDirectoryPropPage::FolderChooser chooseFolder = {},
                     QWidget* parent = nullptr);

    // The formats as the sheet left them: each shown format page's stored
    // list, the entry equal to its edit text selected and its format in
    // use; the rename options; the check states as they were handed in.
    const CustomFormats& Result() const { return m_result; }

    QTabWidget* tabs() const { return m_tabs; }
    CFilenamePropPage* filenamePage() const { return m_filenamePage; }
    CDirectoryPropPage* directoryPage() const { return m_directoryPage; }
    CFilerenamePropPage* renamePage() const { return m_renamePage; }
    QPushButton* applyButton() const { return m_apply; }

    // OK: stores the edit text of every format page shown; when one is not
    // a usable format, that page comes to the front and the sheet stays open.
    void accept() override;

private:
    // Apply: as OK, without closing. False when a page kept the sheet open.
    bool ApplyPages();
    void RefreshPreviews();

    CustomFormats m_result;
    CFormatPreview m_preview;
    QTabWidget* m_tabs;
    CFilenamePropPage* m_filenamePage;
    CDirectoryPropPage* m_directoryPage;
    CFilerenamePropPage* m_renamePage;
    QPushButton* m_apply;
};

// Runs the sheet modally over `formats`: the new formats after OK, nothing
// after Cancel.
std::optional<CustomFormats> ShowFormatOptions(const CustomFormats& formats, PreviewFile file, Notifier& notifier,
                                               const QString& startFolder, QWidget* parent);
