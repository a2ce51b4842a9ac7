#pragma once
// Export Data of one list: the list's Export Tags page first when its
// prompt flag is on (a cancel ends the export), then the save dialog, then
// the core's export writer on the selected rows. The window supplies the
// two dialogs, so that OK in the preferences re-applies what it changed and
// tests can answer them.

#include "model/CFileListModel.h"
#include "ops/CExportWriter.h"

#include <functional>
#include <optional>

class CAppSettings;
class Notifier;

struct ExportDataSteps {
    // Opens the preferences at a start page; false when cancelled.
    std::function<bool(int startPage)> showPreferences;
    // The save dialog; nothing when cancelled.
    std::function<std::optional<QString>()> chooseFile;
    // Repaints the window once the dialogs have closed.
    std::function<void()> repaint;
};

// `selectedRows` are the list's selected row positions. The export columns
// are read after the prompt page. Nothing when a dialog was cancelled. A
// name that does not end in ".txt" writes nothing, and says so.
std::optional<CExportWriter::Result> ExportData(TagList list, const CFileListModel& model,
                                                const QList<int>& selectedRows, const CAppSettings& settings,
                                                const ExportDataSteps& steps, Notifier& notifier);
