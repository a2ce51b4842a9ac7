#pragma once
// Window templates are laid out in dialog units: a quarter of the font's
// average character width horizontally and an eighth of its height
// vertically. Converting with the metrics of the window's font makes the
// layout fit any font and scale.

#include <QFont>
#include <QRect>
#include <QSize>

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    // Given base units in pixels (average character width, character height).
    DialogUnits(int baseWidth, int baseHeight) : m_baseX(baseWidth), m_baseY(baseHeight) {}

    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;

    int BaseWidth() const { return m_baseX; }
    int BaseHeight() const { return m_baseY; }

private:
    int m_baseX;
    int m_baseY;
};
