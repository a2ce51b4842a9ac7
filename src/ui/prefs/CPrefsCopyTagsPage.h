#pragma once
// "Copy Tags": which fields the copy commands copy, and whether Copy Tags
// opens this page first.

#include "prefs/CSAPrefsSubDlg.h"

#include <array>

class CAppSettings;
class QCheckBox;

class CPrefsCopyTagsPage : public CSAPrefsSubDlg {
    Q_OBJECT
public:
    explicit CPrefsCopyTagsPage(CAppSettings& settings);

    void OnOK() override;

    void SelectAll();
    void RemoveAll();
    void InvertSelection();

protected:
    void OnInitDialog() override;

private:
    CAppSettings& m_settings;
    std::array<QCheckBox*, 7> m_fields{}; // by TagField
    QCheckBox* m_prompt = nullptr;
};
