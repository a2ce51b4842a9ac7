/*
 * Builds the show/hide page of one list on the shared column frame. OnInitDialog reads the current
 * layout and splits the columns, in display order, into shown (nonzero width) and hidden (width 0,
 * sorted by name ignoring case). OnOK maps both sides back to indices and rewrites the order and
 * widths of the list settings.
 */
#include "prefs/CPrefsHidePage.h"

#include "prefs/CColumnListPair.h"
#include "prefs/ColumnLayout.h"

namespace {

CPrefsColumnsPage::Texts HidePageTexts()
{
    return {QStringLiteral("Select Columns to Show/Hide"),
            QStringLiteral("Use Add or Remove Buttons to add the list columns you would like to Show/Hide. "
                           "To change the order of the columns shown, highlight an item and use the Up and "
                           "Down buttons."),
            QStringLiteral("Show Columns"), QStringLiteral("Hide Columns")};
}

} // namespace

// Template id 152 for V1, 153 otherwise; listWidth is kept for ShownAgainWidth.
CPrefsHidePage::CPrefsHidePage(TagList list, CAppSettings& settings, int listWidth)
    : CPrefsColumnsPage(list == TagList::V1 ? 152 : 153, list, settings, HidePageTexts()),
      m_listWidth(listWidth)
{
}

void CPrefsHidePage::OnInitDialog()
{
    CPrefsColumnsPage::OnInitDialog();
    const ColumnLayout layout = ReadColumnLayout(List(), ListSettingsOfPage(), m_listWidth);
    const QStringList& names = ColumnNames(List());
    QStringList shown;
    QStringList hidden;
    for (int column : layout.order)
        (layout.widths[column] != 0 ? shown : hidden).append(names[column]);
    hidden.sort(Qt::CaseInsensitive);
    Columns()->SetChosen(shown);
    Columns()->SetOthers(hidden);
    Columns()->SelectFirstItems();
}

void CPrefsHidePage::OnOK()
{
    ListSettings& settings = ListSettingsOfPage();
    // Starts from the stored widths, so a column that stays shown keeps its width. For example, a
    // column at 80 stays 80 if shown and becomes 0 if moved to Hide; a column at 0 moved to Show
    // gets ShownAgainWidth.
    ColumnLayout layout = ReadColumnLayout(List(), settings, m_listWidth);
    const QList<int> shown = ColumnsByName(List(), Columns()->Chosen());
    const QList<int> hidden = ColumnsByName(List(), Columns()->Others());
    for (int column : hidden)
        layout.widths[column] = 0;
    for (int column : shown) {
        if (layout.widths[column] == 0)
            layout.widths[column] = ShownAgainWidth(List(), column, m_listWidth);
    }
    settings.colOrder = shown + hidden;
    settings.colWidth = layout.widths;
}
