/*
 * Shows eight colour settings of the two file lists, each as a swatch with an Edit Color button,
 * and writes them back only on OK. kRows describes each row through member pointers into
 * CAppSettings and ListColours, and the same row index addresses kRows, m_swatches and m_colours.
 * Edits, Use Defaults and Don't Use Colors change only m_colours and the swatches, through
 * SetColour. OnOK copies m_colours into the settings.
 */
#include "prefs/CPrefsColorPage.h"

#include "pages/CColorStatic.h"
#include "settings/CAppSettings.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Two member pointers pick the list (v1 or v2) and the colour within its ListColours, so one loop
// can read and write every row.
struct ColourRow {
    const char* label;
    ListSettings CAppSettings::*list;
    quint32 ListColours::*colour;
    quint32 plain; // the "Don't Use Colors" value
};
const ColourRow kRows[] = {
    {"Use this color for alternate files in the ID3v1.1 List:", &CAppSettings::v1, &ListColours::altBack, 0xffffff},
    {"Use this color for text shown in the ID3v1.1 List:", &CAppSettings::v1, &ListColours::altText, 0},
    {"Color for untagged files in the ID3v1.1 List:", &CAppSettings::v1, &ListColours::noTagBack, 0xffffff},
    {"Text color for untagged files in the ID3v1.1 List:", &CAppSettings::v1, &ListColours::noTagText, 0},
    {"Use this color for alternate files in the ID3v2.x List:", &CAppSettings::v2, &ListColours::altBack, 0xffffff},
    {"Use this color for text shown in the ID3v2.x List:", &CAppSettings::v2, &ListColours::altText, 0},
    {"Color for untagged files in the ID3v2.x List:", &CAppSettings::v2, &ListColours::noTagBack, 0xffffff},
    {"Text color for untagged files in the ID3v2.x List:", &CAppSettings::v2, &ListColours::noTagText, 0},
};

// The default is the member's value in a default-constructed ListColours.
quint32 DefaultColour(const ColourRow& row)
{
    return ListColours{}.*row.colour;
}

QPushButton* NewButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

CPrefsColorPage::CPrefsColorPage(CAppSettings& settings) : CSAPrefsSubDlg(157, false), m_settings(settings)
{
}

void CPrefsColorPage::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("File List Color Options"), this);
    auto* groupLayout = new QVBoxLayout(group);

    auto* topButtons = new QHBoxLayout;
    QPushButton* defaults = NewButton(QStringLiteral("Use Defaults"), group);
    QPushButton* plain = NewButton(QStringLiteral("Don't Use Colors"), group);
    connect(defaults, &QPushButton::clicked, this, &CPrefsColorPage::UseDefaults);
    connect(plain, &QPushButton::clicked, this, &CPrefsColorPage::DontUseColors);
    topButtons->addWidget(defaults);
    topButtons->addWidget(plain);
    topButtons->addStretch(1);
    groupLayout->addLayout(topButtons);

    auto* grid = new QGridLayout;
    // The loop runs over m_swatches, and kRows is read with the same index, so kRows needs an
    // entry for each swatch.
    for (int row = 0; row < int(m_swatches.size()); ++row) {
        const ColourRow& r = kRows[row];
        const QString label = QString::fromLatin1(r.label);
        auto* text = new QLabel(label, group);
        text->setWordWrap(true);
        auto* swatch = new CColorStatic(group);
        swatch->setAccessibleName(label);
        swatch->setMinimumWidth(swatch->sizeHint().width());
        auto* edit = NewButton(QStringLiteral("Edit Color"), group);
        edit->setAccessibleDescription(label);
        // The lambda copies row, so each button edits its own row.
        connect(edit, &QPushButton::clicked, this, [this, row] { EditColor(row); });
        grid->addWidget(text, row, 0);
        grid->addWidget(swatch, row, 1);
        grid->addWidget(edit, row, 2);
        m_swatches[size_t(row)] = swatch;

        // A stored value beyond 24 bits is no colour: show the default.
        const quint32 stored = (m_settings.*r.list).colours.*r.colour;
        // Example: a stored 0x1000000 exceeds 0xffffff, so the row shows its default, and OK then
        // writes that default rather than the stored value.
        SetColour(row, stored <= 0xffffff ? stored : DefaultColour(r));
    }
    grid->setColumnStretch(0, 1);
    groupLayout->addLayout(grid);
    groupLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
}

void CPrefsColorPage::SetColour(int row, quint32 colour)
{
    // Setting the value and the swatch in one place keeps them in step for OnOK.
    m_colours[size_t(row)] = colour;
    m_swatches[size_t(row)]->SetColor(colour);
}

void CPrefsColorPage::EditColor(int row)
{
    // The dialog opens at black rather than at the row's colour; a cancelled dialog gives an
    // invalid colour, and the row stays unchanged.
    const QColor chosen = QColorDialog::getColor(Qt::black, this);
    if (chosen.isValid())
        SetColour(row, CColorStatic::FromQColor(chosen));
}

void CPrefsColorPage::UseDefaults()
{
    for (int row = 0; row < int(m_colours.size()); ++row)
        SetColour(row, DefaultColour(kRows[row]));
}

void CPrefsColorPage::DontUseColors()
{
    for (int row = 0; row < int(m_colours.size()); ++row)
        SetColour(row, kRows[row].plain);
}

// Writes every row's value into its list's colours, including any default that replaced an
// out-of-range stored value; CPreferences::Result later compares these with its copy.
void CPrefsColorPage::OnOK()
{
    for (int row = 0; row < int(m_colours.size()); ++row) {
        const ColourRow& r = kRows[row];
        (m_settings.*r.list).colours.*r.colour = m_colours[size_t(row)];
    }
}
