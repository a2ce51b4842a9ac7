#pragma once
// The base of every preferences page. A page object exists from the moment
// it is added to the dialog, but its controls are built, and the settings
// read into them, only when the page is first shown (Create). Until then
// the page has no controls and its OnOK is never called, so a page the
// user never saw changes nothing.

#include <QWidget>

class CSAPrefsSubDlg : public QWidget {
    Q_OBJECT
public:
    // `templateId` is the number of the page's dialog template, kept for
    // reference; `hasHelp` says whether F1 on the page opens the help file.
    explicit CSAPrefsSubDlg(int templateId, bool hasHelp = true);

    int TemplateId() const { return m_templateId; }
    bool HasHelp() const { return m_hasHelp; }

    // Builds the controls and reads the settings into them, once.
    void Create();
    bool IsCreated() const { return m_created; }

    // Takes the control values into the page's own state, refusing values
    // it cannot accept (the user then stays on the page). No page of this
    // program refuses anything yet; the framework honours a refusal.
    virtual bool Validate() { return true; }
    // The dialog was confirmed: store the page's values into the settings.
    virtual void OnOK() {}
    // The dialog was cancelled: nothing to store.
    virtual void OnCancel() {}

protected:
    // Builds the controls and copies the settings into them.
    virtual void OnInitDialog() = 0;

private:
    int m_templateId;
    bool m_hasHelp;
    bool m_created = false;
};
