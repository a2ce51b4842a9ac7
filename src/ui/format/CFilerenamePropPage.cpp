/*
 * Builds the File Rename options page from a RenameOptions and reads the current values back
 * through Options(). The leading-text boxes are enabled only while "Use Leading Zeros" is ticked.
 * Every toggle or text edit emits modified. The page itself never fills the preview label;
 * preview() exposes it.
 */
#include "format/CFilerenamePropPage.h"

#include "format/CPreviewLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit* MakeLeadText(const QString& text, const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    // Leading texts are at most three characters.
    edit->setMaxLength(3);
    edit->setAccessibleName(name);
    // Wide enough for four zeros plus a 16-pixel margin.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    return edit;
}

QCheckBox* MakeCheckBox(const QString& text, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setChecked(checked);
    box->setAccessibleName(text);
    return box;
}

}  // namespace

CFilerenamePropPage::CFilerenamePropPage(const RenameOptions& options, QWidget* parent) : QWidget(parent)
{
    auto* group = new QGroupBox(QStringLiteral("Additional Custom File Rename Options"), this);
    m_useLeadZeros = MakeCheckBox(QStringLiteral("Use Leading Zeros For Tracks (1 - 9)"), options.useLeadZeros, group);
    m_leadZeros1 = MakeLeadText(options.leadZeros1, QStringLiteral("Leading text for tracks 1 - 9"), group);
    auto* secondLabel = new QLabel(QStringLiteral("(10 - 99)"), group);
    m_leadZeros2 = MakeLeadText(options.leadZeros2, QStringLiteral("Leading text for tracks 10 - 99"), group);
    secondLabel->setBuddy(m_leadZeros2);
    m_appendBitrate = MakeCheckBox(QStringLiteral("Append Bitrate to filename"), options.appendBitrate, group);
    m_appendMode = MakeCheckBox(QStringLiteral("Append Mode to filename"), options.appendMode, group);
    m_preview = new CPreviewLabel(QStringLiteral("What the options do to the current file"), group);

    auto* grid = new QGridLayout(group);
    grid->addWidget(m_useLeadZeros, 0, 0);
    grid->addWidget(m_leadZeros1, 0, 1);
    grid->addWidget(secondLabel, 1, 0, Qt::AlignRight);
    grid->addWidget(m_leadZeros2, 1, 1);
    grid->addWidget(m_appendBitrate, 2, 0, 1, 2);
    grid->addWidget(m_appendMode, 3, 0, 1, 2);
    grid->addWidget(m_preview, 4, 0, 1, 3);
    // Column 2 takes the spare width, so the edits in column 1 stay narrow; the preview spans all
    // three columns.
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();

    const auto enableLeadTexts = [this](bool on) {
        m_leadZeros1->setEnabled(on);
        m_leadZeros2->setEnabled(on);
    };
    // Set directly, because toggled is emitted only on a change, not for the initial state.
    enableLeadTexts(options.useLeadZeros);
    connect(m_useLeadZeros, &QCheckBox::toggled, this, enableLeadTexts);
    // Connected after the initial values are set, so building the page emits no modified.
    for (QCheckBox* box : {m_useLeadZeros, m_appendBitrate, m_appendMode})
        connect(box, &QCheckBox::toggled, this, &CFilerenamePropPage::modified);
    for (QLineEdit* edit : {m_leadZeros1, m_leadZeros2})
        connect(edit, &QLineEdit::textChanged, this, &CFilerenamePropPage::modified);
}

RenameOptions CFilerenamePropPage::Options() const
{
    // Field order matches the order in which the constructor reads RenameOptions. The leading
    // texts are returned even while disabled.
    return {m_useLeadZeros->isChecked(), m_leadZeros1->text(), m_leadZeros2->text(), m_appendBitrate->isChecked(),
            m_appendMode->isChecked()};
}
