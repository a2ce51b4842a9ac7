/*
 * Collects numbering options from two spin boxes and two check boxes, and after each change shows
 * the ChangePreview that the caller's previewer returns for Options(). The dialog works out no
 * numbers itself. On the ID3v1 list the digits and total controls are disabled with a tooltip, but
 * their values still go into Options().
 */
#include "pages/CNumberTracksDlg.h"

#include "pages/CChangePreviewView.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

CNumberTracksDlg::CNumberTracksDlg(const QString& scope, TagList list, const NumberingOptions& initial,
                                   Previewer preview, QWidget* parent)
    : QDialog(parent),
      m_previewer(std::move(preview)),
      m_start(new QSpinBox(this)),
      m_digits(new QSpinBox(this)),
      m_total(new QCheckBox(QStringLiteral("Add the &total"), this)),
      m_perFolder(new QCheckBox(QStringLiteral("Start again in each &folder"), this)),
      m_preview(new CChangePreviewView(this))
{
    setWindowTitle(QStringLiteral("Number Tracks"));
    // The start runs 0 to 999999 and the digits 1 to numberingMaxDigits; the spin boxes clamp an
    // initial value outside these ranges.
    m_start->setRange(0, 999999);
    m_start->setValue(initial.start);
    m_start->setAccessibleName(QStringLiteral("Start at"));
    m_digits->setRange(1, numberingMaxDigits);
    m_digits->setValue(initial.digits);
    m_digits->setAccessibleName(QStringLiteral("Digits"));
    m_total->setChecked(initial.addTotal);
    m_perFolder->setChecked(initial.perFolder);
    if (list == TagList::V1) {
        const QString why = QStringLiteral("The ID3v1.1 track holds the number alone.");
        // Disabled, the controls keep their initial values, which Options() passes on unchanged.
        for (QWidget* control : {static_cast<QWidget*>(m_digits), static_cast<QWidget*>(m_total)}) {
            control->setEnabled(false);
            control->setToolTip(why);
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));

    auto* form = new QFormLayout;
    // Fields stay at their size hint, so the spin boxes do not stretch with the dialog's width.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("&Start at:"), m_start);
    form->addRow(QStringLiteral("&Digits:"), m_digits);
    form->addRow(QString(), m_total);
    form->addRow(QString(), m_perFolder);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(scope, this));
    layout->addLayout(form);
    // Stretch factor 1 gives the preview all spare height.
    layout->addWidget(m_preview, 1);
    layout->addWidget(buttons);

    // Every control change reworks the preview at once; there is no delay as in the Replace
    // dialog.
    connect(m_start, &QSpinBox::valueChanged, this, &CNumberTracksDlg::UpdatePreview);
    connect(m_digits, &QSpinBox::valueChanged, this, &CNumberTracksDlg::UpdatePreview);
    connect(m_total, &QCheckBox::toggled, this, &CNumberTracksDlg::UpdatePreview);
    connect(m_perFolder, &QCheckBox::toggled, this, &CNumberTracksDlg::UpdatePreview);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The dialog opens at least 100 average characters wide and 26 lines high, or larger if its
    // size hint asks for more.
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 26)));
    // The connections above fire only on later changes, so the first preview is shown here.
    UpdatePreview();
}

NumberingOptions CNumberTracksDlg::Options() const
{
    return {m_start->value(), m_digits->value(), m_total->isChecked(), m_perFolder->isChecked()};
}

void CNumberTracksDlg::UpdatePreview()
{
    m_preview->Show(m_previewer(Options()));
}
