#include "prefs/ExportData.h"

#include "model/Notifier.h"
#include "prefs/CSaveFileAsker.h"
#include "prefs/ColumnLayout.h"
#include "settings/CAppSettings.h"

QString ExportFileFilter()
{
    return QStringLiteral("Tab Delimited Text Files (*.txt);;All Files (*)");
}

CExportOutcome ExportData(TagList list, const CFileListModel& model, const QList<int>& selectedRows,
                          CAppSettings& settings, const CPrefsContext& context, CSaveFileAsker& fileAsker,
                          Notifier& notifier, const std::function<void()>& repaintList)
{
    CExportOutcome outcome;
    if (SettingsOfList(settings, list).promptExport) {
        outcome.preferences =
            ShowPreferences(list == TagList::V1 ? kPrefsV1Export : kPrefsV2Export, settings, context);
        if (!outcome.preferences.accepted)
            return outcome;
    }
    const QString path = fileAsker.AskSaveFileName(context.parent, settings.currentDir,
                                                   CExportWriter::DefaultFileName(list), ExportFileFilter(),
                                                   QStringLiteral("txt"));
    if (path.isEmpty())
        return outcome;
    if (repaintList)
        repaintList();

    outcome.result = CExportWriter::Export(model, list, selectedRows, SettingsOfList(settings, list).exportColumns,
                                           path, notifier);
    // Saving under another extension writes nothing: say so rather than
    // leave the user believing the list was exported.
    if (*outcome.result == CExportWriter::Result::NotTxt)
        notifier.Inform(QStringLiteral("Nothing was exported: the file name must end in \".txt\".\n"));
    return outcome;
}
