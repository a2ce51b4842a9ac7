#pragma once
// "ID3v1.1 Show/Hide Columns" and "ID3v2.x Show/Hide Columns": which
// columns of one list are visible and in which order. On OK a hidden column
// gets width 0, a column shown again gets its default width, and the
// display order becomes the shown columns, then the hidden ones.

#include "prefs/CPrefsColumnsPage.h"

class CPrefsHidePage : public CPrefsColumnsPage {
    Q_OBJECT
public:
    // `listWidth` is the list's client width in pixels, the base of the
    // widths of columns shown again.
    CPrefsHidePage(TagList list, CAppSettings& settings, int listWidth);

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    int m_listWidth;
};
