#pragma once
// "Colors": the eight colours with which the two lists paint alternate and
// untagged rows, each with a swatch and an "Edit Color" button.

#include "prefs/CSAPrefsSubDlg.h"

#include <array>

class CAppSettings;
class CColorStatic;

class CPrefsColorPage : public CSAPrefsSubDlg {
    Q_OBJECT
public:
    explicit CPrefsColorPage(CAppSettings& settings);

    void OnOK() override;

    // The colour chooser for row `row`, starting at black; Cancel keeps the colour.
    void EditColor(int row);
    void UseDefaults();
    void DontUseColors();
    // The colours shown, 0x00BBGGRR, in the order of the rows.
    quint32 Colour(int row) const { return m_colours[size_t(row)]; }

protected:
    void OnInitDialog() override;

private:
    void SetColour(int row, quint32 colour);

    CAppSettings& m_settings;
    std::array<quint32, 8> m_colours{};
    std::array<CColorStatic*, 8> m_swatches{};
};
