#pragma once
// "Correct Case": the four texts of the case correction. OK stores the
// texts exactly as typed; "Use Defaults" puts the built-in texts into the
// boxes.

#include "prefs/CSAPrefsSubDlg.h"

#include <array>

class CAppSettings;
class QLineEdit;

class CPrefsCorrectCasePage : public CSAPrefsSubDlg {
    Q_OBJECT
public:
    explicit CPrefsCorrectCasePage(CAppSettings& settings);

    void OnOK() override;
    void UseDefaults();

protected:
    void OnInitDialog() override;

private:
    CAppSettings& m_settings;
    std::array<QLineEdit*, 4> m_boxes{}; // symbols, prefix, upper, lower words
};
