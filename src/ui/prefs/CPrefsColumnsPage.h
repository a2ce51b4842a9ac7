#pragma once
// The common frame of the pages that choose columns of one list: a group
// box with an explanation over a CColumnListPair.

#include "model/Columns.h"
#include "prefs/CSAPrefsSubDlg.h"

class CAppSettings;
class CColumnListPair;
class QVBoxLayout;
struct ListSettings;

class CPrefsColumnsPage : public CSAPrefsSubDlg {
    Q_OBJECT
public:
    struct Texts {
        QString groupBox;
        QString explanation;
        QString chosenLabel;
        QString otherLabel;
    };

    CPrefsColumnsPage(int templateId, TagList list, CAppSettings& settings, Texts texts);

    TagList List() const { return m_list; }
    CColumnListPair* Columns() const { return m_columns; }

protected:
    // Builds the group box; pages add their own controls to GroupLayout().
    void OnInitDialog() override;
    QVBoxLayout* GroupLayout() const { return m_groupLayout; }
    ListSettings& ListSettingsOfPage() const;

private:
    TagList m_list;
    CAppSettings& m_settings;
    Texts m_texts;
    CColumnListPair* m_columns = nullptr;
    QVBoxLayout* m_groupLayout = nullptr;
};
