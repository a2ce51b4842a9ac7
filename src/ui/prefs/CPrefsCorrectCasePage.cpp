/*
 * Shows the four case correction texts, each as a line edit with a hint in its own group box, plus
 * a Use Defaults button. Each row of kTexts ties a caption to a CAppSettings member through a
 * member pointer and to the function giving its built-in text. OnInitDialog, UseDefaults and OnOK
 * therefore all reach the same setting through index i.
 */
#include "prefs/CPrefsCorrectCasePage.h"

#include "settings/CAppSettings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWordsHint = QStringLiteral("Enter words in the box above, with a comma separating each word");

// One row per text box: the caption, the setting it edits, the function giving its default, and
// the hint shown under the box.
struct CaseText {
    const char* groupBox;
    QString CAppSettings::*text;
    QString (*defaultText)();
    QString hint;
};
// Order matters: the box at index i edits kTexts[i], and the four rows match the four slots of
// m_boxes.
const CaseText kTexts[] = {
    {"Capitalize the next letter after the following symbols", &CAppSettings::caseSymbols,
     &CAppSettings::DefaultCaseSymbols,
     QStringLiteral("Enter symbols in the box above, leaving no space in between each symbol")},
    {"Capitalize the next letter after the following Prefix words", &CAppSettings::prefixWords,
     &CAppSettings::DefaultPrefixWords, kWordsHint},
    {"Always make these words UPPER case", &CAppSettings::upperWords, &CAppSettings::DefaultUpperWords, kWordsHint},
    {"Always make these words lower case", &CAppSettings::lowerWords, &CAppSettings::DefaultLowerWords, kWordsHint},
};

} // namespace

CPrefsCorrectCasePage::CPrefsCorrectCasePage(CAppSettings& settings) : CSAPrefsSubDlg(155), m_settings(settings)
{
}

void CPrefsCorrectCasePage::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Correct Case/Clean Filenames options"), this);
    auto* groupLayout = new QVBoxLayout(group);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const CaseText& t = kTexts[i];
        auto* box = new QGroupBox(QString::fromLatin1(t.groupBox), group);
        auto* boxLayout = new QVBoxLayout(box);
        m_boxes[i] = new QLineEdit(m_settings.*t.text, box);
        // The caption also names the edit for accessibility, because the edit has no label of its
        // own.
        m_boxes[i]->setAccessibleName(QString::fromLatin1(t.groupBox));
        auto* hint = new QLabel(t.hint, box);
        hint->setWordWrap(true);
        boxLayout->addWidget(m_boxes[i]);
        boxLayout->addWidget(hint);
        groupLayout->addWidget(box);
    }
    auto* defaults = new QPushButton(QStringLiteral("Use Defaults"), group);
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &CPrefsCorrectCasePage::UseDefaults);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(defaults);
    groupLayout->addLayout(buttonRow);
    groupLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
}

void CPrefsCorrectCasePage::UseDefaults()
{
    // Only fills the boxes; the settings change when OnOK runs.
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(kTexts[i].defaultText());
}

void CPrefsCorrectCasePage::OnOK()
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_settings.*kTexts[i].text = m_boxes[i]->text();
}
