#pragma once
// A plain rectangle that shows one colour: the swatch beside each
// "Edit Color" button of the colour preferences. Colours are the settings'
// 0x00BBGGRR values; a new swatch is white.

#include <QColor>
#include <QWidget>

class CColorStatic : public QWidget {
    Q_OBJECT
public:
    explicit CColorStatic(QWidget* parent = nullptr);

    // Stores `colour` (0x00BBGGRR) and repaints.
    void SetColor(quint32 colour);
    quint32 Color() const { return m_colour; }

    // A 0x00BBGGRR value as a QColor, and back.
    static QColor ToQColor(quint32 colour);
    static quint32 FromQColor(const QColor& colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 m_colour = 0xffffff;
};
