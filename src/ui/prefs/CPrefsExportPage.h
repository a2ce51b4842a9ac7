#pragma once
// "ID3v1.1 Export Tags" and "ID3v2.x Export Tags": which columns of one
// list an export writes, in which order, and whether Export Data opens this
// page first.

#include "prefs/CPrefsColumnsPage.h"

class QCheckBox;

class CPrefsExportPage : public CPrefsColumnsPage {
    Q_OBJECT
public:
    CPrefsExportPage(TagList list, CAppSettings& settings);

    void OnOK() override;
    QCheckBox* PromptBox() const { return m_prompt; }

protected:
    void OnInitDialog() override;

private:
    QCheckBox* m_prompt = nullptr;
};
