/*
 * Paints one opaque swatch from a stored 0x00BBGGRR colour, and converts such values to and from
 * QColor with red in the low byte.
 */
#include "pages/CColorStatic.h"

#include <QPainter>

CColorStatic::CColorStatic(QWidget* parent) : QWidget(parent)
{
    // The paint event fills the whole rectangle, so Qt does not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CColorStatic::SetColor(quint32 colour)
{
    m_colour = colour & 0xffffff;
    update();
}

QColor CColorStatic::ToQColor(quint32 colour)
{
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

quint32 CColorStatic::FromQColor(const QColor& colour)
{
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

QSize CColorStatic::sizeHint() const
{
    // As tall as a line of text, twice as wide: a swatch beside a button.
    const int h = fontMetrics().height();
    return {2 * h, h};
}

void CColorStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(m_colour));
}
