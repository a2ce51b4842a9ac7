/*
 * Shows one check box per tag field, three buttons that set, clear or flip all of them, and a
 * prompt check box, all filled from the settings in OnInitDialog. The buttons only change the
 * boxes. OnOK copies each box back into copyFieldMask by field index and stores the prompt flag,
 * so nothing reaches the settings before OK.
 */
#include "prefs/CPrefsCopyTagsPage.h"

#include "settings/CAppSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// By TagField.
const char* const kFieldNames[] = {"Title", "Artist", "Album", "Year", "Comment", "Genre", "Track"};

} // namespace

CPrefsCopyTagsPage::CPrefsCopyTagsPage(CAppSettings& settings) : CSAPrefsSubDlg(159), m_settings(settings)
{
}

void CPrefsCopyTagsPage::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Copy Tags Options"), this);
    auto* grid = new QGridLayout(group);
    auto* explanation = new QLabel(
        QStringLiteral("Select the ID3v1.1 or ID3v2.x tag fields you would like to be copied while copying "
                       "tags from ID3v1.1 to ID3v2.x, or copying from ID3v2.x to ID3v1.1"),
        group);
    explanation->setWordWrap(true);
    grid->addWidget(explanation, 0, 0, 1, 2);

    auto* fields = new QVBoxLayout;
    // Index f is shared by the name table, the check box and copyFieldMask, so the order of
    // kFieldNames must match the field order of the mask; seven boxes for seven names.
    for (size_t f = 0; f < m_fields.size(); ++f) {
        m_fields[f] = new QCheckBox(QString::fromLatin1(kFieldNames[f]), group);
        m_fields[f]->setChecked(m_settings.copyFieldMask[f]);
        fields->addWidget(m_fields[f]);
    }
    grid->addLayout(fields, 1, 0);

    auto* buttons = new QVBoxLayout;
    // Each button's text is paired with the member function its clicked signal calls, so one loop
    // builds all three buttons.
    const struct {
        const char* text;
        void (CPrefsCopyTagsPage::*handler)();
    } kButtons[] = {
        {"Select All", &CPrefsCopyTagsPage::SelectAll},
        {"Remove All", &CPrefsCopyTagsPage::RemoveAll},
        {"Invert Selection", &CPrefsCopyTagsPage::InvertSelection},
    };
    for (const auto& b : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), group);
        // Not auto-default, so a focused button does not become the default one and Enter still
        // presses OK.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1, Qt::AlignTop);

    m_prompt = new QCheckBox(QStringLiteral("Prompt me for Preferences every time Copy Tags is used"), group);
    m_prompt->setChecked(m_settings.promptCopy);
    grid->addWidget(m_prompt, 2, 0, 1, 2);
    // Row 3 is empty and takes the spare height, which keeps the controls at the top; column 0,
    // the field boxes, takes the spare width.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
}

void CPrefsCopyTagsPage::SelectAll()
{
    for (QCheckBox* box : m_fields)
        box->setChecked(true);
}

void CPrefsCopyTagsPage::RemoveAll()
{
    for (QCheckBox* box : m_fields)
        box->setChecked(false);
}

void CPrefsCopyTagsPage::InvertSelection()
{
    for (QCheckBox* box : m_fields)
        box->setChecked(!box->isChecked());
}

void CPrefsCopyTagsPage::OnOK()
{
    for (size_t f = 0; f < m_fields.size(); ++f)
        m_settings.copyFieldMask[f] = m_fields[f]->isChecked();
    m_settings.promptCopy = m_prompt->isChecked();
}
