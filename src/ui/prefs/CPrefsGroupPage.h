#pragma once
// "ID3v1.1 Tab" and "ID3v2.x Tab": the tree's group pages. They have no
// controls and store nothing.

#include "prefs/CSAPrefsSubDlg.h"

class CPrefsGroupPage : public CSAPrefsSubDlg {
    Q_OBJECT
public:
    explicit CPrefsGroupPage(int templateId);

protected:
    void OnInitDialog() override {}
};
