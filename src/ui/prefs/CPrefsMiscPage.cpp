/*
 * Holds three options in member copies taken from the settings at construction. Each check box
 * writes its copy on every toggle through a member pointer, and OnOK copies all three back. Until
 * OK the settings keep their old values.
 */
#include "prefs/CPrefsMiscPage.h"

#include "settings/CAppSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

CPrefsMiscPage::CPrefsMiscPage(CAppSettings& settings)
    : CSAPrefsSubDlg(156), m_settings(settings), m_preserveTime(settings.preserveTime),
      m_autoLoad(settings.autoLoad), m_keepUndo(settings.keepUndo)
{
}

void CPrefsMiscPage::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Miscellaneous Options"), this);
    auto* groupLayout = new QVBoxLayout(group);
    // Each box's text is paired with a member pointer, so one loop builds, initialises and
    // connects all three boxes.
    const struct {
        const char* text;
        bool CPrefsMiscPage::*value;
    } kBoxes[] = {
        {"Preserve the Last Modified Time stamp for all file operations", &CPrefsMiscPage::m_preserveTime},
        {"Automatically load the last used directory when the program starts", &CPrefsMiscPage::m_autoLoad},
        {"Keep undo information", &CPrefsMiscPage::m_keepUndo},
    };
    for (const auto& b : kBoxes) {
        auto* box = new QCheckBox(QString::fromLatin1(b.text), group);
        box->setChecked(this->*b.value);
        // The lambda captures the member pointer by value, because b refers to a local array that
        // is gone once OnInitDialog returns.
        connect(box, &QCheckBox::toggled, this, [this, value = b.value](bool on) { this->*value = on; });
        groupLayout->addWidget(box);
    }
    groupLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
}

void CPrefsMiscPage::OnOK()
{
    m_settings.preserveTime = m_preserveTime;
    m_settings.autoLoad = m_autoLoad;
    m_settings.keepUndo = m_keepUndo;
}
