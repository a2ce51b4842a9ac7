/*
 * Builds the export columns page of one list on the shared column frame. The chosen side lists
 * exportColumns in their stored order, the other side lists the remaining column names, and a
 * prompt check box is added under the pair. OnOK turns the chosen names back into column indices
 * with ColumnsByName and stores them together with the prompt flag.
 */
#include "prefs/CPrefsExportPage.h"

#include "prefs/CColumnListPair.h"
#include "prefs/ColumnLayout.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

CPrefsColumnsPage::Texts ExportPageTexts()
{
    return {QStringLiteral("Select Columns to Export"),
            QStringLiteral("Use Add or Remove Buttons to add the list columns you would like to export. "
                           "To change the order of the exported columns highlight an item and use the Up "
                           "and Down buttons."),
            QStringLiteral("Selected Columns"), QStringLiteral("Available Columns")};
}

} // namespace

// Template id 150 for the V1 list, 151 otherwise.
CPrefsExportPage::CPrefsExportPage(TagList list, CAppSettings& settings)
    : CPrefsColumnsPage(list == TagList::V1 ? 150 : 151, list, settings, ExportPageTexts())
{
}

void CPrefsExportPage::OnInitDialog()
{
    CPrefsColumnsPage::OnInitDialog();
    const ListSettings& settings = ListSettingsOfPage();
    // Created without a parent; adding it to the group layout reparents it to the group box.
    m_prompt = new QCheckBox(QStringLiteral("Prompt me for Preferences every time Export Tags is used"));
    m_prompt->setChecked(settings.promptExport);
    GroupLayout()->addWidget(m_prompt);

    // Every name is available, except one entry for each exported column.
    const QStringList& names = ColumnNames(List());
    QStringList available = names;
    QStringList selected;
    // Indices outside the list's names are skipped. Each remaining index removes at most one
    // available entry: the first whose text begins with the name, ignoring case. For example, with
    // names Title and Artist and exportColumns {1, 0}, selected becomes Artist, Title and
    // available ends up empty.
    for (int column : settings.exportColumns) {
        if (column < 0 || column >= names.size())
            continue;
        const QString& name = names[column];
        selected.append(name);
        for (qsizetype i = 0; i < available.size(); ++i) {
            if (available[i].startsWith(name, Qt::CaseInsensitive)) {
                available.removeAt(i);
                break;
            }
        }
    }
    Columns()->SetChosen(selected);
    Columns()->SetOthers(available);
}

void CPrefsExportPage::OnOK()
{
    ListSettings& settings = ListSettingsOfPage();
    settings.promptExport = m_prompt->isChecked();
    settings.exportColumns = ColumnsByName(List(), Columns()->Chosen());
}
