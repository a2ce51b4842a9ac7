/*
 * Builds the shared frame of the column pages. OnInitDialog puts a group box holding a wrapped
 * explanation over a CColumnListPair, which takes the extra height, into a margin-free layout on
 * the page. Derived pages call it first, then add controls through GroupLayout() and fill
 * Columns(). ListSettingsOfPage picks this page's list out of the shared settings.
 */
#include "prefs/CPrefsColumnsPage.h"

#include "prefs/CColumnListPair.h"
#include "prefs/ColumnLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

CPrefsColumnsPage::CPrefsColumnsPage(int templateId, TagList list, CAppSettings& settings, Texts texts)
    : CSAPrefsSubDlg(templateId), m_list(list), m_settings(settings), m_texts(std::move(texts))
{
}

void CPrefsColumnsPage::OnInitDialog()
{
    auto* group = new QGroupBox(m_texts.groupBox, this);
    m_groupLayout = new QVBoxLayout(group);
    auto* explanation = new QLabel(m_texts.explanation, group);
    explanation->setWordWrap(true);
    m_groupLayout->addWidget(explanation);
    m_columns = new CColumnListPair(m_texts.chosenLabel, m_texts.otherLabel, group);
    m_groupLayout->addWidget(m_columns, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
}

ListSettings& CPrefsColumnsPage::ListSettingsOfPage() const
{
    return SettingsOfList(m_settings, m_list);
}
