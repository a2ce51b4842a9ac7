#pragma once
// The caption bar above the preferences pages: the current page's name in
// bold on the left, over a background shaded from black on the left to the
// button face on the right, and an embossed constant text on the right.

#include <QWidget>

class CSAPrefsStatic : public QWidget {
    Q_OBJECT
public:
    explicit CSAPrefsStatic(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return m_text; }
    void SetConstantText(const QString& text);
    QString ConstantText() const { return m_constantText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont CaptionFont() const;
    QFont ConstantFont() const;

    QString m_text;
    QString m_constantText;
};
