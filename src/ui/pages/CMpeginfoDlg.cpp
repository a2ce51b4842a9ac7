#include "pages/CMpeginfoDlg.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

// A value text that asks for the width of its widest usual text, so the
// panel is laid out once for every file it will show. A longer text still
// gets its full width from QLabel's own hint.
class ValueLabel : public QLabel {
public:
    ValueLabel(const QStringList& samples, QWidget* parent) : QLabel(parent), m_samples(samples) {}

    QSize minimumSizeHint() const override { return Widened(QLabel::minimumSizeHint()); }
    QSize sizeHint() const override { return Widened(QLabel::sizeHint()); }

private:
    QSize Widened(QSize size) const
    {
        for (const QString& sample : m_samples)
            size.setWidth(std::max(size.width(), fontMetrics().horizontalAdvance(sample) + 2 * margin()));
        return size;
    }

    QStringList m_samples;
};

struct FieldLayout {
    CMpeginfoDlg::Field field;
    const char* label;       // the fixed label; none for the version
    const char* accessible;  // what the value holds, for assistive tools
    int row;
    int pair;                // label column = 2 * pair, value column = 2 * pair + 1
    QStringList samples;     // widest usual texts of the value
};

// Three columns of four rows: the file and stream texts on the left, the
// version top right above the yes/no flags, so the panel stays narrow.
const std::array<FieldLayout, CMpeginfoDlg::FieldCount>& Fields()
{
    static const std::array<FieldLayout, CMpeginfoDlg::FieldCount> fields{{
        {CMpeginfoDlg::Size, "Size:", "Size", 0, 0, {QStringLiteral("99,999,999 bytes")}},
        {CMpeginfoDlg::Length, "Length:", "Length", 0, 1, {QStringLiteral("00:00:00")}},
        {CMpeginfoDlg::Version, nullptr, "MPEG version", 0, 2, {QStringLiteral("MPEG 2.5 Layer 3")}},
        {CMpeginfoDlg::Bitrate, "Bitrate:", "Bitrate", 1, 0, {QStringLiteral("320 kbps VBR")}},
        {CMpeginfoDlg::Frequency, "Frequency:", "Frequency", 1, 1, {QStringLiteral("44100 Hz")}},
        {CMpeginfoDlg::Mode, "Mode:", "Mode", 2, 0,
         {QStringLiteral("Joint Stereo"), QStringLiteral("Dual Channel")}},
        {CMpeginfoDlg::Crc, "CRCs:", "CRCs", 1, 2, {QStringLiteral("Yes")}},
        {CMpeginfoDlg::Copyright, "Copyrighted:", "Copyrighted", 2, 2, {QStringLiteral("Yes")}},
        {CMpeginfoDlg::Original, "Original:", "Original", 3, 2, {QStringLiteral("Yes")}},
        {CMpeginfoDlg::Emphasis, "Emphasis:", "Emphasis", 2, 1,
         {QStringLiteral("CCIT J.17"), QStringLiteral("50/15 ms"), QStringLiteral("Invalid")}},
    }};
    return fields;
}

} // namespace

CMpeginfoDlg::CMpeginfoDlg(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("MPEG info"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    for (const FieldLayout& f : Fields()) {
        auto* value = new ValueLabel(f.samples, this);
        value->setAccessibleName(QString::fromLatin1(f.accessible));
        value->setTextFormat(Qt::PlainText);
        m_values[f.field] = value;
        if (f.label) {
            auto* label = new QLabel(QString::fromLatin1(f.label), this);
            label->setBuddy(value);
            grid->addWidget(label, f.row, 2 * f.pair);
            grid->addWidget(value, f.row, 2 * f.pair + 1);
        } else {
            // The version has no label: it takes its pair's two columns, right-aligned.
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(value, f.row, 2 * f.pair, 1, 2);
        }
    }
    // Spare width goes to the values' columns, never into the labels.
    for (int pair = 0; pair < 3; ++pair)
        grid->setColumnStretch(2 * pair + 1, 1);
    m_values[Version]->setText(QStringLiteral("MPEG     Layer  "));
}

void CMpeginfoDlg::ShowInfo(const structszMpgHeader& info)
{
    const std::array<const QString*, FieldCount> texts{
        &info.fileSize, &info.length,  &info.mpegVersion, &info.bitrate,  &info.frequency,
        &info.mode,     &info.crc,     &info.copyright,   &info.original, &info.emphasis,
    };
    for (int f = 0; f < FieldCount; ++f)
        m_values[f]->setText(*texts[f]);
}

QString CMpeginfoDlg::Text(Field field) const
{
    return m_values[field]->text();
}
