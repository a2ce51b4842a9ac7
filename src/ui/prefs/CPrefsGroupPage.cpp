/*
 * A tree group page whose base is constructed with false as its second argument.
 */
#include "prefs/CPrefsGroupPage.h"

CPrefsGroupPage::CPrefsGroupPage(int templateId) : CSAPrefsSubDlg(templateId, false)
{
}
