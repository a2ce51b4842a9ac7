#pragma once
// The custom-format controls of the main window: "Use Filename Format" and
// "Use Directory Format" with their drop-down lists of stored formats, and
// "Format Options". They hold the formats in use and apply the editor field
// rules to the current tag page when a box is ticked or unticked, another
// format is picked, new formats come from the option sheet, or the tab
// changes.

#include "format/CFormatPreview.h"
#include "format/CustomFormats.h"
#include "ops/EditorValues.h"
#include "ops/FormatChoice.h"

#include <QObject>

#include <functional>

class CSettingsStore;
class CTagPage;
class MainDialogs;
class Notifier;
class QCheckBox;
class QComboBox;

class CFormatControls : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QCheckBox* useNameFormat;
        QComboBox* nameFormats;
        QCheckBox* useDirFormat;
        QComboBox* dirFormats;
    };
    // `currentPage` gives the tag page of the current tab (none on Lyrics);
    // `sampleFile` the file the option sheet shows its formats on, and
    // `startFolder` the folder its folder chooser starts in.
    CFormatControls(Widgets widgets, Notifier& notifier, MainDialogs& dialogs,
                    std::function<CTagPage*()> currentPage, std::function<PreviewFile()> sampleFile,
                    std::function<QString()> startFolder);

    // Start-up: the "CustomFormat" section into the boxes and lists.
    void Load(const CSettingsStore& store);
    // The "CustomFormat" section as the controls hold it.
    const CustomFormats& Formats() const { return m_formats; }
    FormatChoice Choice() const;

    // The menu's "Use Filename Format" / "Use Directory Format": toggle the
    // box, which acts as a click on it does.
    void ToggleUseNameFormat();
    void ToggleUseDirFormat();
    // "Format Options": the sheet; OK brings its formats into use.
    void ShowOptions();

    // Around a tab change: the page left gets its fields back, the page
    // shown loses those the formats in use supply.
    void LeavePage(CTagPage* page) const;
    void EnterPage(CTagPage* page) const;

private:
    void UseNameFormatToggled(bool checked);
    void UseDirFormatToggled(bool checked);
    void NameFormatPicked(int index);
    void DirFormatPicked(int index);
    // Applies a field rule to the current page's check boxes.
    void ApplyToPage(const std::function<void(EditorValues&, FormatChoice&)>& rule);
    // Brings the formats of `choice` (a rule's result) into m_formats.
    void TakeChoice(const FormatChoice& choice);
    void FillLists();

    Widgets m_widgets;
    Notifier& m_notifier;
    MainDialogs& m_dialogs;
    std::function<CTagPage*()> m_currentPage;
    std::function<PreviewFile()> m_sampleFile;
    std::function<QString()> m_startFolder;
    CustomFormats m_formats;
};
