/*
 * Sets up the preview label as plain, wrapping text that can be selected with the mouse, at least
 * three lines high. Show keeps the invalid flag and turns the text dark red while it holds the
 * parser's messages.
 */
#include "format/CPreviewLabel.h"

CPreviewLabel::CPreviewLabel(const QString& accessibleDescription, QWidget* parent) : QLabel(parent)
{
    setAccessibleDescription(accessibleDescription);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Long names wrap or are cut; they never widen the sheet.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumHeight(3 * fontMetrics().lineSpacing());
}

void CPreviewLabel::Show(const PreviewText& preview)
{
    m_invalid = preview.invalid;
    setText(preview.text);
    // An empty style sheet returns the text to the default colour.
    setStyleSheet(m_invalid ? QStringLiteral("color: #b00000;") : QString());
}
