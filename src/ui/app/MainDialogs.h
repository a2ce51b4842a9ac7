#pragma once
// The modal dialogs the main window opens. The window shows the real ones;
// tests answer them from a script, so no test ever waits on a dialog.

#include "format/CFormatPreview.h"
#include "format/CustomFormats.h"
#include "model/Columns.h"
#include "ops/CNumberTracks.h"
#include "ops/CReplaceInFields.h"

#include <QString>

#include <functional>
#include <optional>

class CAppSettings;
class QWidget;

// What OK in the preferences changed, so the window can re-apply it.
struct PreferencesOutcome {
    bool accepted = false;
    bool coloursChanged = false;
    bool v1ColumnsChanged = false;
    bool v2ColumnsChanged = false;
};

// What a request would change in the selected files, for a dialog's preview.
using ReplacePreviewer = std::function<ChangePreview(const ReplaceRequest&)>;
using NumberingPreviewer = std::function<ChangePreview(const NumberingOptions&)>;

class MainDialogs {
public:
    virtual ~MainDialogs() = default;
    // The Directory command: a folder to list, or nothing when cancelled.
    // `recurse` shows the "Recurse Subdirectories" choice and, on OK, takes it.
    virtual std::optional<QString> ChooseFolder(const QString& startFolder, bool& recurse) = 0;
    // Export Data: the file to write, or nothing when cancelled.
    virtual std::optional<QString> ChooseExportFile(TagList list, const QString& startFolder) = 0;
    // The Custom Format Options sheet, showing its formats on `sample`
    // (the current file): the new formats after OK.
    virtual std::optional<CustomFormats> EditFormats(const CustomFormats& formats, PreviewFile sample,
                                                     const QString& startFolder) = 0;
    // The preferences at a start page, over the settings in memory.
    virtual PreferencesOutcome EditPreferences(CAppSettings& settings, int startPage, int v1ListWidth,
                                               int v2ListWidth) = 0;
    virtual void ShowAbout() = 0;
    // Replace...: the request to run after OK, filled with `initial` first.
    // `fileCount` files of `list` are selected.
    virtual std::optional<ReplaceRequest> AskReplace(TagList list, int fileCount, const ReplaceRequest& initial,
                                                     const ReplacePreviewer& preview) = 0;
    // Number Tracks...: the numbering to run after OK.
    virtual std::optional<NumberingOptions> AskNumbering(TagList list, int fileCount, const NumberingOptions& initial,
                                                         const NumberingPreviewer& preview) = 0;
    // Add/Replace Cover: a JPEG or PNG image file, or nothing when cancelled.
    virtual std::optional<QString> ChooseCoverImage(const QString& startFolder) = 0;
    // Extract Cover: where to save the picture (`suggested` first), or
    // nothing when cancelled. Replacing an existing file was confirmed.
    virtual std::optional<QString> ChooseCoverSaveFile(const QString& suggested) = 0;
};
