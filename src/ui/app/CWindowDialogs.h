/*
 * Declares the window's MainDialogs implementation, which opens the folder chooser, file choosers,
 * format, preference, replace and numbering dialogs and the About box. It keeps the parent widget
 * and notifier it is constructed with.
 */
#pragma once
// The window's own dialogs: the folder chooser, the save dialog of Export
// Data, the Custom Format Options sheet, the preferences and the About box.

#include "app/MainDialogs.h"

class Notifier;

class CWindowDialogs : public MainDialogs {
public:
    // m_notifier is a reference, so the Notifier passed here must outlive this object.
    CWindowDialogs(QWidget* parent, Notifier& notifier) : m_parent(parent), m_notifier(notifier) {}

    // recurse is a non-const reference, so the call can write the subfolder choice back to the
    // caller as well as read it.
    std::optional<QString> ChooseFolder(const QString& startFolder, bool& recurse) override;
    std::optional<QString> ChooseExportFile(TagList list, const QString& startFolder) override;
    std::optional<CustomFormats> EditFormats(const CustomFormats& formats, PreviewFile sample,
                                             const QString& startFolder) override;
    PreferencesOutcome EditPreferences(CAppSettings& settings, int startPage, int v1ListWidth,
                                       int v2ListWidth) override;
    void ShowAbout() override;
    std::optional<ReplaceRequest> AskReplace(TagList list, int fileCount, const ReplaceRequest& initial,
                                             const ReplacePreviewer& preview) override;
    std::optional<NumberingOptions> AskNumbering(TagList list, int fileCount, const NumberingOptions& initial,
                                                 const NumberingPreviewer& preview) override;
    std::optional<QString> ChooseCoverImage(const QString& startFolder) override;
    std::optional<QString> ChooseCoverSaveFile(const QString& suggested) override;

private:
    QWidget* m_parent;
    Notifier& m_notifier;
};
