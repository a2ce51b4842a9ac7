/*
 * Runs Export Data for one list: the optional prompt page, the save dialog, an optional repaint,
 * then the export writer under a wait cursor. A cancel in either dialog ends the export with
 * nothing, before any file is touched.
 */
#include "prefs/ExportData.h"

#include "app/CWaitCursor.h"
#include "model/Notifier.h"
#include "prefs/CPreferences.h"
#include "settings/CAppSettings.h"

std::optional<CExportWriter::Result> ExportData(TagList list, const CFileListModel& model,
                                                const QList<int>& selectedRows, const CAppSettings& settings,
                                                const ExportDataSteps& steps, Notifier& notifier)
{
    // A reference into `settings`, so exportColumns is read at the export call, after the prompt
    // page has closed.
    const ListSettings& listSettings = list == TagList::V1 ? settings.v1 : settings.v2;
    if (listSettings.promptExport && !steps.showPreferences(list == TagList::V1 ? kPrefsV1Export : kPrefsV2Export))
        return std::nullopt;
    const std::optional<QString> path = steps.chooseFile();
    if (!path)
        return std::nullopt;
    if (steps.repaint)
        steps.repaint();

    CWaitCursor wait;
    const CExportWriter::Result result =
        CExportWriter::Export(model, list, selectedRows, listSettings.exportColumns, *path, notifier);
    // Saving under another extension writes nothing: say so rather than
    // leave the user believing the list was exported.
    if (result == CExportWriter::Result::NotTxt)
        notifier.Inform(QStringLiteral("Nothing was exported: the file name must end in \".txt\".\n"));
    return result;
}
