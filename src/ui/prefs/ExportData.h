#pragma once
// Export Data of one list: the list's Export Tags page first when its
// prompt flag is on (a cancel ends the export), then the save dialog, then
// the core's export writer on the selected rows.

#include "model/CFileListModel.h"
#include "ops/CExportWriter.h"
#include "prefs/CPreferences.h"

#include <functional>
#include <optional>

class CSaveFileAsker;
class Notifier;

struct CExportOutcome {
    CPrefsResult preferences;                    // the prompt page's result, when it was shown
    std::optional<CExportWriter::Result> result; // none when a dialog was cancelled
};

// The filter of the save dialog: tab-delimited text first.
QString ExportFileFilter();

// `selectedRows` are the list's selected row positions. `repaintList` runs
// once the file dialog has closed, before anything is written or said.
// A name that does not end in ".txt" writes nothing and says so.
CExportOutcome ExportData(TagList list, const CFileListModel& model, const QList<int>& selectedRows,
                          CAppSettings& settings, const CPrefsContext& context, CSaveFileAsker& fileAsker,
                          Notifier& notifier, const std::function<void()>& repaintList = {});
