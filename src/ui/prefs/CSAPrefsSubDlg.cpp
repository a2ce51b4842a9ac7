/*
 * Stores the page's template number and help flag; Create runs OnInitDialog at most once.
 */
#include "prefs/CSAPrefsSubDlg.h"

CSAPrefsSubDlg::CSAPrefsSubDlg(int templateId, bool hasHelp)
    : m_templateId(templateId), m_hasHelp(hasHelp)
{
}

void CSAPrefsSubDlg::Create()
{
    if (m_created)
        return;
    m_created = true;
    OnInitDialog();
}
