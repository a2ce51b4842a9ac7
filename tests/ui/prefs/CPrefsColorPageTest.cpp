// The Colors page: swatches, Edit Color, Use Defaults, Don't Use Colors.

#include "PrefsTestSupport.h"

#include "pages/CColorStatic.h"
#include "prefs/CPrefsColorPage.h"

#include <QColorDialog>

using namespace prefstest;

namespace {

// The order here is the order used by SettingsColours, kDefaults and kPlain. Index 5 is therefore
// the ID3v2.x alternate text colour, and index 2 is the ID3v1.1 untagged background. Each label
// names its swatch and is also the accessible description of that row's Edit Color button.
const char* const kLabels[] = {
    "Use this color for alternate files in the ID3v1.1 List:",
    "Use this color for text shown in the ID3v1.1 List:",
    "Color for untagged files in the ID3v1.1 List:",
    "Text color for untagged files in the ID3v1.1 List:",
    "Use this color for alternate files in the ID3v2.x List:",
    "Use this color for text shown in the ID3v2.x List:",
    "Color for untagged files in the ID3v2.x List:",
    "Text color for untagged files in the ID3v2.x List:",
};

// Gathers the eight stored colours in kLabels order, so they compare directly with Swatches() and
// the expected tables.
std::array<quint32, 8> SettingsColours(const CAppSettings& s)
{
    return {s.v1.colours.altBack, s.v1.colours.altText, s.v1.colours.noTagBack, s.v1.colours.noTagText,
            s.v2.colours.altBack, s.v2.colours.altText, s.v2.colours.noTagBack, s.v2.colours.noTagText};
}

class ColorPageTest : public PrefsTest {
protected:
    // Reads the colour each swatch displays, looking up every swatch by its label text.
    std::array<quint32, 8> Swatches()
    {
        std::array<quint32, 8> colours{};
        for (size_t i = 0; i < colours.size(); ++i)
            colours[i] = Find<CColorStatic>(&prefs->Dialog(), kLabels[i])->Color();
        return colours;
    }
    // The "Edit Color" button of row `row`.
    QAbstractButton* EditButton(int row)
    {
        // All eight buttons share the caption Edit Color, so the accessible description is what
        // picks out the row.
        for (QAbstractButton* b : prefs->Dialog().findChildren<QAbstractButton*>()) {
            if (b->text() == "Edit Color" && b->accessibleDescription() == kLabels[row])
                return b;
        }
        // Records a non-fatal failure and hands null to the caller. The test continues, but the
        // following click has no button to act on.
        ADD_FAILURE() << "no Edit Color button in row " << row;
        return nullptr;
    }
};

// The ID3v1.1 half and the ID3v2.x half hold the same four values. kPlain has a white background
// and zero text in each pair.
const std::array<quint32, 8> kDefaults = {0xfff5e7, 0, 0xe8e8e8, 0x5063af, 0xfff5e7, 0, 0xe8e8e8, 0x5063af};
const std::array<quint32, 8> kPlain = {0xffffff, 0, 0xffffff, 0, 0xffffff, 0, 0xffffff, 0};

TEST_F(ColorPageTest, SwatchesShowTheSettings)
{
    settings.v1.colours.noTagText = 0x0000ff;
    settings.v2.colours.altBack = 0x00ff00;
    Open(kPrefsColors);
    std::array<quint32, 8> expected = kDefaults;
    // Index 3 is the ID3v1.1 untagged text colour and index 4 is the ID3v2.x alternate background,
    // the two values changed above.
    expected[3] = 0x0000ff;
    expected[4] = 0x00ff00;
    EXPECT_EQ(Swatches(), expected);
    // 0x00BBGGRR: 0x0000ff is red.
    const QImage swatch = Find<CColorStatic>(&prefs->Dialog(), kLabels[3])->grab().toImage();
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(Qt::red));
}

TEST_F(ColorPageTest, DontUseColorsThenOkMakesBothListsPlain)
{
    Open(kPrefsColors);
    Click(&prefs->Dialog(), "Don't Use Colors");
    EXPECT_EQ(Swatches(), kPlain);
    EXPECT_EQ(SettingsColours(settings), kDefaults); // only OK stores
    const CPrefsResult result = Ok();
    EXPECT_TRUE(result.coloursChanged);
    EXPECT_EQ(SettingsColours(settings), kPlain);
}

TEST_F(ColorPageTest, UseDefaultsRestoresTheDefaults)
{
    settings.v1.colours = {0x1, 0x2, 0x3, 0x4};
    settings.v2.colours = {0x5, 0x6, 0x7, 0x8};
    Open(kPrefsColors);
    Click(&prefs->Dialog(), "Use Defaults");
    EXPECT_EQ(Swatches(), kDefaults);
    Ok();
    EXPECT_EQ(SettingsColours(settings), kDefaults);
}

TEST_F(ColorPageTest, EditColorTakesTheChosenColourAndCancelKeepsIt)
{
    Open(kPrefsColors);
    QColor startedAt;
    // The colour chooser blocks in its own event loop, so the handler is registered before the
    // click and runs once the chooser opens.
    WhenModalOpens([&startedAt](QWidget* modal) {
        auto* chooser = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        startedAt = chooser->currentColor();
        chooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
        chooser->accept();
    });
    Click(EditButton(5));
    // The chooser opens on the current swatch colour. Row 5 starts at 0, which displays as black.
    EXPECT_EQ(startedAt, QColor(Qt::black));
    // QColor(0x12, 0x34, 0x56) is stored as 0x563412: red goes in the low byte and blue in the
    // third, the same layout as in the swatch test above.
    EXPECT_EQ(Swatches()[5], 0x563412u);

    WhenModalOpens([](QWidget* modal) {
        auto* chooser = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        chooser->setCurrentColor(QColor(0xff, 0, 0));
        chooser->reject();
    });
    // Rejecting the chooser leaves row 2 at its default 0xe8e8e8, even though the chooser was
    // moved to red.
    Click(EditButton(2));
    EXPECT_EQ(Swatches()[2], 0xe8e8e8u);

    Ok();
    // Row 5 maps to the ID3v2.x alternate text colour and row 2 to the ID3v1.1 untagged
    // background.
    EXPECT_EQ(settings.v2.colours.altText, 0x563412u);
    EXPECT_EQ(settings.v1.colours.noTagBack, 0xe8e8e8u);
}

TEST_F(ColorPageTest, CancelKeepsTheColours)
{
    Open(kPrefsColors);
    Click(&prefs->Dialog(), "Don't Use Colors");
    const CPrefsResult result = Cancel();
    // The swatches went plain before Cancel, but neither the stored settings nor the changed flag
    // reflect it.
    EXPECT_FALSE(result.coloursChanged);
    EXPECT_EQ(SettingsColours(settings), kDefaults);
}

TEST_F(ColorPageTest, AStoredValueBeyondTwentyFourBitsShowsTheDefault)
{
    // Both values have bits above the low 24. The page shows the default in their place, and OK
    // then writes that default back.
    settings.v1.colours.altBack = 0xff123456;
    settings.v2.colours.noTagText = 0xffffffff;
    Open(kPrefsColors);
    EXPECT_EQ(Swatches(), kDefaults);
    Ok();
    EXPECT_EQ(SettingsColours(settings), kDefaults);
}

} // namespace
