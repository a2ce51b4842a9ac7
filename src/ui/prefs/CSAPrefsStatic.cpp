/*
 * Paints a caption bar: a horizontal shade from black to the button face, the caption in bold at
 * the left and an embossed constant text at the right. SetText and SetConstantText store their
 * text and schedule a repaint. sizeHint measures both texts in the same fonts that paintEvent
 * draws them in.
 */
#include "prefs/CSAPrefsStatic.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Sizes are in pixels, not points, so sizeHint and paintEvent measure with the same metrics.
QFont VerdanaBold(int pixelSize)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Bold);
    return font;
}

constexpr int kTextIndent = 5;

} // namespace

CSAPrefsStatic::CSAPrefsStatic(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Page caption"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CSAPrefsStatic::SetText(const QString& text)
{
    m_text = text;
    setAccessibleDescription(text);
    update();
}

void CSAPrefsStatic::SetConstantText(const QString& text)
{
    m_constantText = text;
    update();
}

QFont CSAPrefsStatic::CaptionFont() const
{
    return VerdanaBold(14);
}

QFont CSAPrefsStatic::ConstantFont() const
{
    return VerdanaBold(18);
}

QSize CSAPrefsStatic::sizeHint() const
{
    const QFontMetrics constant(ConstantFont());
    const QFontMetrics caption(CaptionFont());
    // Both texts share one line, so the taller font sets the height, and 4 pixels of margin are
    // added.
    const int height = qMax(constant.height(), caption.height()) + 4;
    // Example: texts 100 and 60 pixels wide give 100 + 60 + 20 pixels, the 20 being four indents
    // of 5.
    return {caption.horizontalAdvance(m_text) + constant.horizontalAdvance(m_constantText) + 4 * kTextIndent,
            height};
}

QSize CSAPrefsStatic::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void CSAPrefsStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    const QColor face = palette().color(QPalette::Button);

    QLinearGradient shade(area.topLeft(), area.topRight());
    shade.setColorAt(0.0, Qt::black);
    shade.setColorAt(1.0, face);
    painter.fillRect(area, shade);

    painter.setFont(CaptionFont());
    // The caption is drawn in the button face colour, so it stands out on the black left end of
    // the shade.
    painter.setPen(face);
    painter.drawText(area.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);

    // Embossed: the highlight one pixel right and down, the shadow over it.
    painter.setFont(ConstantFont());
    const QRect constantArea = area.adjusted(0, 0, -kTextIndent, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(constantArea.translated(1, 1), Qt::AlignRight | Qt::AlignVCenter, m_constantText);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(constantArea, Qt::AlignRight | Qt::AlignVCenter, m_constantText);
}
