/*
 * Tests the MPEG information panel: its ten value texts read through Text in Field order, its
 * fixed captions, the accessible names of its values, and a layout that shows every label whole at
 * its least size. RecordOf places ten texts into a header record in the panel's order, so Values
 * after ShowInfo should equal the list passed in.
 */
#include "pages/CMpeginfoDlg.h"

#include <QLabel>

#include <array>

#include <gtest/gtest.h>

namespace {

using Field = CMpeginfoDlg::Field;

QStringList Values(const CMpeginfoDlg& panel)
{
    QStringList texts;
    for (int f = 0; f < CMpeginfoDlg::FieldCount; ++f)
        texts.append(panel.Text(Field(f)));
    return texts;
}

// A record holding the ten shown texts in the panel's order, and texts in
// the two fields the panel does not show.
structszMpgHeader RecordOf(const QStringList& shown)
{
    structszMpgHeader info;
    std::array<QString*, CMpeginfoDlg::FieldCount> fields{
        &info.fileSize, &info.length, &info.mpegVersion, &info.bitrate,  &info.frequency,
        &info.mode,     &info.crc,    &info.copyright,   &info.original, &info.emphasis,
    };
    for (int f = 0; f < CMpeginfoDlg::FieldCount; ++f)
        *fields[f] = shown.value(f);
    info.headerPosition = QStringLiteral("4096 bytes");
    info.frames = QStringLiteral("8041");
    return info;
}

const QStringList kFileTexts{"3,363,450 bytes", "03:30", "MPEG 1.0 Layer 3", "128 kbps VBR", "44100 Hz",
                             "Joint Stereo",    "No",    "Yes",              "No",           "50/15 ms"};

TEST(CMpeginfoDlg, BeforeTheFirstLoadOnlyTheVersionFrameShows)
{
    CMpeginfoDlg panel;
    QStringList expected(CMpeginfoDlg::FieldCount, QString());
    expected[Field::Version] = QStringLiteral("MPEG     Layer  ");
    EXPECT_EQ(Values(panel), expected);
}

TEST(CMpeginfoDlg, LabelsAreTheFixedTexts)
{
    CMpeginfoDlg panel;
    QStringList labels;
    for (const QLabel* label : panel.findChildren<QLabel*>()) {
        // Only labels with a buddy count as captions; the expected list has nine, with none for
        // the version.
        if (label->buddy())
            labels.append(label->text());
    }
    EXPECT_EQ(labels, (QStringList{"Size:", "Length:", "Bitrate:", "Frequency:", "Mode:", "CRCs:",
                                   "Copyrighted:", "Original:", "Emphasis:"}));
}

TEST(CMpeginfoDlg, ShowInfoShowsTheTenTextsOfTheRecord)
{
    CMpeginfoDlg panel;
    panel.ShowInfo(RecordOf(kFileTexts));
    EXPECT_EQ(Values(panel), kFileTexts);
    // Each value is named after its label for assistive tools.
    QStringList names;
    for (const QLabel* label : panel.findChildren<QLabel*>()) {
        // Only labels with a non-empty accessible name are collected, in child order.
        if (!label->accessibleName().isEmpty())
            names.append(label->accessibleName());
    }
    EXPECT_EQ(names, (QStringList{"Size", "Length", "MPEG version", "Bitrate", "Frequency", "Mode", "CRCs",
                                  "Copyrighted", "Original", "Emphasis"}));
}

TEST(CMpeginfoDlg, FileWithoutAValidFrameShowsTheInvalidTexts)
{
    // Texts a record holds for a file with no valid frame; the panel shows them unchanged like any
    // other texts.
    const QStringList invalid{"0 bytes", "00:00", "MPEG 0 Layer 0", "0 kbps", "0 Hz",
                              "Invalid", "No",    "No",             "No",     "Invalid"};
    CMpeginfoDlg panel;
    panel.ShowInfo(RecordOf(invalid));
    EXPECT_EQ(Values(panel), invalid);
}

TEST(CMpeginfoDlg, NoCurrentRowEmptiesEveryText)
{
    CMpeginfoDlg panel;
    panel.ShowInfo(RecordOf(kFileTexts));
    // An empty record, as with no current row, leaves all ten values empty, even the Version text
    // shown before the first load.
    panel.ShowInfo({});
    EXPECT_EQ(Values(panel), QStringList(CMpeginfoDlg::FieldCount, QString()));
}

struct FontCase {
    const char* name;
    int pointSize;
    bool longTexts;
};

const FontCase fontCases[] = {
    {"Small", 6, false},   {"Usual", 9, false},   {"Large", 14, false},
    {"Huge", 28, false},   {"UsualLongTexts", 9, true}, {"LargeLongTexts", 16, true},
};

class CMpeginfoDlgLayout : public testing::TestWithParam<FontCase> {};

// At its least size every text is shown in full, inside the panel, and no
// two texts overlap.
TEST_P(CMpeginfoDlgLayout, NothingIsCutAtTheLeastSize)
{
    CMpeginfoDlg panel;
    QFont font = panel.font();
    font.setPointSize(GetParam().pointSize);
    panel.setFont(font);
    QStringList texts = kFileTexts;
    if (GetParam().longTexts) {
        // Long texts widen the Size, Length and Bitrate values, so the least size must grow with
        // them.
        texts[Field::Size] = QStringLiteral("4,294,967,295,000 bytes");
        texts[Field::Length] = QStringLiteral("1193:02:47");
        texts[Field::Bitrate] = QStringLiteral("1000 kbps VBR");
    }
    panel.ShowInfo(RecordOf(texts));
    // The panel is sized to its own minimumSizeHint, so every check below is at the least size the
    // layout asks for.
    panel.resize(panel.minimumSizeHint());
    panel.show();
    const QList<QLabel*> labels = panel.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 19);
    for (const QLabel* label : labels) {
        const QRect r = label->geometry();
        // Each label must lie inside the panel, be at least as wide as its text's advance and at
        // least as tall as one font line.
        EXPECT_TRUE(panel.rect().contains(r)) << label->text().toStdString();
        EXPECT_GE(r.width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
        EXPECT_GE(r.height(), label->fontMetrics().height()) << label->text().toStdString();
        // Every pair is checked in both orders, so an overlap is reported from each side.
        for (const QLabel* other : labels) {
            if (other != label) {
                EXPECT_FALSE(r.intersects(other->geometry()))
                    << label->text().toStdString() << " / " << other->text().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, CMpeginfoDlgLayout, testing::ValuesIn(fontCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
