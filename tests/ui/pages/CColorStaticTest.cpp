/*
 * Tests the colour swatch widget: a new one is white, SetColor stores a 0x00BBGGRR value that
 * Color returns, and painting fills every pixel of a 24 by 12 grab with the matching colour. The
 * parameterised cases also check that ToQColor and FromQColor convert each way.
 */
#include "pages/CColorStatic.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Every pixel of the painted swatch, as the screen would show it.
QImage Painted(CColorStatic& swatch)
{
    swatch.resize(24, 12);
    return swatch.grab().toImage();
}

// Each pixel is compared exactly, so any border or blended edge fails the check.
bool AllPixels(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != colour)
                return false;
        }
    }
    return true;
}

TEST(CColorStatic, NewSwatchIsWhite)
{
    CColorStatic swatch;
    EXPECT_EQ(swatch.Color(), 0xffffffu);
    EXPECT_TRUE(AllPixels(Painted(swatch), Qt::white));
}

struct SwatchCase {
    const char* name;
    quint32 colour; // 0x00BBGGRR
    QColor shown;
};

// For example 0xfff5e7 splits into red 0xe7, green 0xf5 and blue 0xff.
const SwatchCase swatchCases[] = {
    {"LowByteIsRed", 0x0000ff, QColor(255, 0, 0)},
    {"MiddleByteIsGreen", 0x00ff00, QColor(0, 255, 0)},
    {"HighByteIsBlue", 0xff0000, QColor(0, 0, 255)},
    {"DefaultAlternateRowColour", 0xfff5e7, QColor(0xe7, 0xf5, 0xff)},
};

class CColorStaticPaint : public testing::TestWithParam<SwatchCase> {};

TEST_P(CColorStaticPaint, FillsTheWholeSwatch)
{
    CColorStatic swatch;
    swatch.SetColor(GetParam().colour);
    EXPECT_EQ(swatch.Color(), GetParam().colour);
    EXPECT_TRUE(AllPixels(Painted(swatch), GetParam().shown));
    EXPECT_EQ(CColorStatic::ToQColor(GetParam().colour), GetParam().shown);
    EXPECT_EQ(CColorStatic::FromQColor(GetParam().shown), GetParam().colour);
}

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Colours, CColorStaticPaint, testing::ValuesIn(swatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CColorStatic, RepaintsWithTheNewColour)
{
    CColorStatic swatch;
    Painted(swatch);
    swatch.SetColor(0x0000ff);
    EXPECT_TRUE(AllPixels(Painted(swatch), QColor(255, 0, 0)));
}

} // namespace
