#pragma once
// "Miscellaneous": preserving time stamps, loading the last folder at
// start and keeping undo information.

#include "prefs/CSAPrefsSubDlg.h"

class CAppSettings;
class QCheckBox;

class CPrefsMiscPage : public CSAPrefsSubDlg {
    Q_OBJECT
public:
    explicit CPrefsMiscPage(CAppSettings& settings);

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    CAppSettings& m_settings;
    bool m_preserveTime;
    bool m_autoLoad;
    bool m_keepUndo;
};
